/*
 * Keeps tweens in one vector sorted by id, steps the independent ones each frame and turns handle
 * ids back into states. The factories take a fresh id and pass the new state to Adopt, which
 * appends it, so creation order is id order and Find can use a binary search. Calls here that may
 * run callbacks open a CallbackScope; killed states stay in the vector until the outermost scope
 * closes, so index loops and state references hold meanwhile.
 */
#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <utility>

#include "engine/core/Assert.h"
#include "engine/tween/SequenceState.h"
#include "engine/tween/TweenValue.h"

namespace hh {

TweenManager::TweenManager() = default;
TweenManager::~TweenManager() = default;

TweenManager::CallbackScope::~CallbackScope() {
    // Scopes nest: KillTweensOf called from a callback in Update raises the depth to 2, and its
    // return to 1 frees nothing, so Update's loop keeps its indices.
    if (--m_Manager.m_CallbackDepth == 0)
        m_Manager.FreeKilled();
}

void TweenManager::Update(float scaledDelta, float unscaledDelta) {
    HH_ASSERT(m_CallbackDepth == 0, "TweenManager::Update called from inside a tween callback");
    HH_ASSERT(scaledDelta >= 0.0f && unscaledDelta >= 0.0f, "frame time cannot be negative");
    CallbackScope scope(*this);
    // Tweens made by callbacks during this update land past count and wait for the next one.
    const size_t count = m_Tweens.size();
    for (size_t i = 0; i < count; ++i) {
        // The reference is to the heap object, so it survives the vector growing when a callback
        // creates a tween.
        TweenState& state = *m_Tweens[i];
        if (state.Parent() == nullptr)
            state.Step(state.Settings().unscaled ? unscaledDelta : scaledDelta);
    }
}

// type_identity_t keeps getter and setter out of deduction, so T comes from endValue alone and
// plain lambdas convert.
template <Tweenable T>
Tween TweenManager::To(std::type_identity_t<TweenGetter<T>> getter, std::type_identity_t<TweenSetter<T>> setter,
                       T endValue, float duration) {
    const TweenId id = NextId();
    return Tween(this, Adopt(std::make_unique<TweenValue<T>>(id, duration, std::move(getter), std::move(setter),
                                                             endValue)));
}

template <Tweenable T>
Tween TweenManager::From(std::type_identity_t<TweenGetter<T>> getter, std::type_identity_t<TweenSetter<T>> setter,
                         T fromValue, float duration) {
    const TweenId id = NextId();
    auto owned = std::make_unique<TweenValue<T>>(id, duration, std::move(getter), std::move(setter), fromValue);
    TweenValue<T>& state = *owned;
    // Adopted before the setter runs: a tween the setter makes takes a higher id and must land
    // behind this one, or Find's search order breaks.
    Adopt(std::move(owned));
    CallbackScope scope(*this);  // the setter runs now and may make or kill tweens
    state.StartFrom(fromValue);
    return Tween(this, id);
}

template <Tweenable T>
Tween TweenManager::To(T* value, std::type_identity_t<T> endValue, float duration) {
    HH_ASSERT(value != nullptr, "tweening a null variable");
    return To<T>([value] { return *value; }, [value](T v) { *value = v; }, endValue, duration);
}

// The template bodies live in this source file, so other files can link only to the instantiations
// listed here; a new Tweenable type needs its own lines.
template Tween TweenManager::To<float>(TweenGetter<float>, TweenSetter<float>, float, float);
template Tween TweenManager::To<glm::vec2>(TweenGetter<glm::vec2>, TweenSetter<glm::vec2>, glm::vec2, float);
template Tween TweenManager::To<glm::vec3>(TweenGetter<glm::vec3>, TweenSetter<glm::vec3>, glm::vec3, float);
template Tween TweenManager::To<glm::vec4>(TweenGetter<glm::vec4>, TweenSetter<glm::vec4>, glm::vec4, float);
template Tween TweenManager::From<float>(TweenGetter<float>, TweenSetter<float>, float, float);
template Tween TweenManager::From<glm::vec2>(TweenGetter<glm::vec2>, TweenSetter<glm::vec2>, glm::vec2, float);
template Tween TweenManager::From<glm::vec3>(TweenGetter<glm::vec3>, TweenSetter<glm::vec3>, glm::vec3, float);
template Tween TweenManager::From<glm::vec4>(TweenGetter<glm::vec4>, TweenSetter<glm::vec4>, glm::vec4, float);
template Tween TweenManager::To<float>(float*, float, float);
template Tween TweenManager::To<glm::vec2>(glm::vec2*, glm::vec2, float);
template Tween TweenManager::To<glm::vec3>(glm::vec3*, glm::vec3, float);
template Tween TweenManager::To<glm::vec4>(glm::vec4*, glm::vec4, float);

hh::Sequence TweenManager::Sequence() {
    const TweenId id = NextId();
    return hh::Sequence(this, Adopt(std::make_unique<SequenceState>(id)));
}

int TweenManager::KillTweensOf(const void* target, bool complete) {
    CallbackScope scope(*this);
    int killed = 0;
    // Callbacks may add tweens while this runs; only those that existed before are looked at.
    const size_t count = m_Tweens.size();
    for (size_t i = 0; i < count; ++i) {
        TweenState& state = *m_Tweens[i];
        // A null target matches the independent tweens that were never tagged.
        if (state.IsKilled() || state.Parent() != nullptr || state.Settings().target != target)
            continue;
        if (complete)
            state.Complete(false);
        // Complete may already have auto-killed the tween; Kill then returns at once, and the
        // tween still counts. An endless tween ignores Complete and is killed where it stands.
        state.Kill();
        ++killed;
    }
    return killed;
}

void TweenManager::KillAll() {
    CallbackScope scope(*this);
    const size_t count = m_Tweens.size();
    for (size_t i = 0; i < count; ++i)
        if (m_Tweens[i]->Parent() == nullptr)
            m_Tweens[i]->Kill();
}

int TweenManager::ActiveCount() const {
    return static_cast<int>(
        std::count_if(m_Tweens.begin(), m_Tweens.end(), [](const auto& state) { return !state->IsKilled(); }));
}

TweenId TweenManager::Adopt(std::unique_ptr<TweenState> state) {
    const TweenId id = state->Id();
    m_Tweens.push_back(std::move(state));
    return id;
}

TweenState* TweenManager::Find(TweenId id) const {
    const auto it = std::lower_bound(m_Tweens.begin(), m_Tweens.end(), id,
                                     [](const auto& state, TweenId wanted) { return state->Id() < wanted; });
    // lower_bound gives the first id not below the wanted one: with 3, 5 and 9 stored, 4 finds 5,
    // so the id is compared too.
    if (it == m_Tweens.end() || (*it)->Id() != id || (*it)->IsKilled())
        return nullptr;
    return it->get();
}

void TweenManager::FreeKilled() {
    std::erase_if(m_Tweens, [](const auto& state) { return state->IsKilled(); });
}

} // namespace hh
