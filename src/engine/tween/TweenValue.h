#pragma once
#include <utility>

#include "engine/core/Assert.h"
#include "engine/tween/TweenState.h"

namespace hh {

/// A tween that drives one value through a getter and a setter, from its value at start to an end value.
template <Tweenable T>
class TweenValue final : public TweenState {
public:
    TweenValue(TweenId id, float duration, TweenGetter<T> getter, TweenSetter<T> setter, T endValue)
        : TweenState(id, duration, kDefaultEase), m_Getter(std::move(getter)), m_Setter(std::move(setter)),
          m_Start(endValue), m_End(endValue) {
        HH_ASSERT(m_Getter && m_Setter, "a value tween needs a getter and a setter");
    }

    /// Plays from fromValue to the value read now, and shows fromValue at once.
    void StartFrom(T fromValue) {
        m_End = m_Getter();
        m_Start = fromValue;
        m_HasStart = true;
        m_Setter(fromValue);
    }

protected:
    void OnStartup() override {
        if (!m_HasStart)
            m_Start = m_Getter();
    }

    void Render(bool) override {
        const float e = CurveValue();
        // Written as a blend so the ends come out exact.
        T value = m_Start * (1.0f - e) + m_End * e;
        if (const int increments = IncrementCount(); increments > 0)
            value += (m_End - m_Start) * static_cast<float>(increments);
        m_Setter(value);
    }

private:
    TweenGetter<T> m_Getter;
    TweenSetter<T> m_Setter;
    T m_Start;
    T m_End;
    bool m_HasStart = false;
};

} // namespace hh
