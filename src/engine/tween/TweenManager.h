#pragma once
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

namespace hh {

/// Owns every tween and steps them once a frame. Tweens made or killed from inside a callback are safe:
/// new ones first run on the next update, killed ones are freed once no callback is running.
class TweenManager {
public:
    TweenManager();
    ~TweenManager();  ///< Frees every tween without firing callbacks.
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    /// Steps every independent tween: scaled ones by scaledDelta, unscaled ones by unscaledDelta.
    void Update(float scaledDelta, float unscaledDelta);

    /// Tweens the value behind getter/setter to endValue; the start is read when the tween starts, after its delay.
    /// The end value's type picks the kind: write 1.0f, not 1.
    template <Tweenable T>
    Tween To(std::type_identity_t<TweenGetter<T>> getter, std::type_identity_t<TweenSetter<T>> setter, T endValue,
             float duration);
    /// Tweens from fromValue, shown at once, to the value read now.
    template <Tweenable T>
    Tween From(std::type_identity_t<TweenGetter<T>> getter, std::type_identity_t<TweenSetter<T>> setter, T fromValue,
               float duration);
    /// Tweens a plain variable; it must outlive the tween.
    template <Tweenable T>
    Tween To(T* value, std::type_identity_t<T> endValue, float duration);

    /// A new, empty sequence; fill it before the next update.
    hh::Sequence Sequence();

    /// Kills the independent tweens tagged with target (completing them first when complete); returns how many.
    int KillTweensOf(const void* target, bool complete = false);
    /// Kills every independent tween (and with them the nested ones), firing OnKill.
    void KillAll();
    /// Tweens alive, nested ones included.
    int ActiveCount() const;

private:
    template <class>
    friend class TweenHandle;
    friend class hh::Sequence;

    /// Counts callbacks in flight; killed tweens are freed when the last one returns.
    class CallbackScope {
    public:
        explicit CallbackScope(TweenManager& manager) : m_Manager(manager) { ++m_Manager.m_CallbackDepth; }
        ~CallbackScope();
        CallbackScope(const CallbackScope&) = delete;
        CallbackScope& operator=(const CallbackScope&) = delete;

    private:
        TweenManager& m_Manager;
    };

    TweenId Adopt(std::unique_ptr<TweenState> state);
    TweenId NextId() { return m_NextId++; }
    /// The live state of id, or null once killed.
    TweenState* Find(TweenId id) const;
    void FreeKilled();

    std::vector<std::unique_ptr<TweenState>> m_Tweens;  // in id order, so in creation order
    TweenId m_NextId = 1;
    int m_CallbackDepth = 0;
};

} // namespace hh
