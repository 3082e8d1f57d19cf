#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

namespace hh {

/// Owns one callback installed in a CallbackSlot: dropping or resetting it empties the slot, unless something else
/// was installed there since. The slot may go first; then there is nothing to empty.
class SlotConnection {
public:
    SlotConnection() = default;
    ~SlotConnection() { Reset(); }
    SlotConnection(SlotConnection&& other) noexcept : m_Release(std::exchange(other.m_Release, {})) {}
    SlotConnection& operator=(SlotConnection&& other) noexcept {
        if (this != &other) {
            Reset();
            m_Release = std::exchange(other.m_Release, {});
        }
        return *this;
    }
    SlotConnection(const SlotConnection&) = delete;
    SlotConnection& operator=(const SlotConnection&) = delete;

    /// Empties the slot now if it still holds this connection's callback.
    void Reset() {
        if (auto release = std::exchange(m_Release, {}))
            release();
    }

private:
    template <class Signature>
    friend class CallbackSlot;

    explicit SlotConnection(std::function<void()> release) : m_Release(std::move(release)) {}

    std::function<void()> m_Release;
};

template <class Signature>
class CallbackSlot;

/// One callback, empty until installed; calling an empty slot is a bug, so test it first as a std::function. A
/// callable assigned to the slot has no owner; Connect installs one that a SlotConnection takes away again, so a
/// callback into an object that goes before the slot leaves with it. A callback that empties its own slot while it
/// runs finishes its call.
template <class R, class... Args>
class CallbackSlot<R(Args...)> {
public:
    using Function = std::function<R(Args...)>;

    CallbackSlot() = default;
    CallbackSlot(const CallbackSlot&) = delete;
    CallbackSlot& operator=(const CallbackSlot&) = delete;

    /// Installs a callback nobody owns; an empty function or nullptr empties the slot.
    CallbackSlot& operator=(Function function) {
        Install(std::move(function));
        return *this;
    }
    CallbackSlot& operator=(std::nullptr_t) {
        Install({});
        return *this;
    }
    /// Installs a callback that lasts while the returned connection does.
    [[nodiscard]] SlotConnection Connect(Function function) {
        const uint64_t serial = Install(std::move(function));
        return SlotConnection([state = std::weak_ptr<State>(m_State), serial] {
            if (const std::shared_ptr<State> live = state.lock(); live && live->serial == serial)
                live->function.reset();
        });
    }

    explicit operator bool() const { return m_State->function != nullptr; }
    R operator()(Args... args) const {
        const std::shared_ptr<const Function> running = m_State->function; // survives a reset from inside the call
        return (*running)(std::forward<Args>(args)...);
    }

private:
    struct State {
        std::shared_ptr<const Function> function;
        uint64_t serial = 0; ///< counts installs, so a connection empties only its own callback
    };

    uint64_t Install(Function function) {
        m_State->function = function ? std::make_shared<const Function>(std::move(function)) : nullptr;
        return ++m_State->serial;
    }

    std::shared_ptr<State> m_State = std::make_shared<State>();
};

} // namespace hh
