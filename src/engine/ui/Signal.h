#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace hh {

/// Handle of one listener, for removing it again.
using ListenerId = std::uint64_t;

/// A list of callbacks invoked together, like the click event of a button. Listeners may be added or removed while
/// the signal is being invoked: a removed one is not called any more, an added one is first called next time.
template <class... Args>
class Signal {
public:
    using Listener = std::function<void(Args...)>;

    ListenerId AddListener(Listener listener) {
        const ListenerId id = ++m_LastId;
        m_Slots.push_back(std::make_unique<Slot>(Slot{id, std::move(listener), false}));
        return id;
    }
    /// Returns false when no listener has that id (already removed or never added).
    bool RemoveListener(ListenerId id) {
        for (auto& slot : m_Slots) {
            if (slot->id == id && !slot->removed) {
                slot->removed = true;
                Compact();
                return true;
            }
        }
        return false;
    }
    void RemoveAllListeners() {
        for (auto& slot : m_Slots)
            slot->removed = true;
        Compact();
    }
    /// Calls every listener in the order they were added.
    void Invoke(Args... args) {
        ++m_InvokeDepth;
        // Slots are heap cells: a listener added during the call may grow the vector without moving the running one.
        const size_t count = m_Slots.size();
        for (size_t i = 0; i < count; ++i) {
            Slot& slot = *m_Slots[i];
            if (!slot.removed)
                slot.listener(args...);
        }
        --m_InvokeDepth;
        Compact();
    }
    size_t ListenerCount() const {
        size_t count = 0;
        for (const auto& slot : m_Slots)
            count += slot->removed ? 0u : 1u;
        return count;
    }

private:
    struct Slot {
        ListenerId id;
        Listener listener;
        bool removed;
    };

    void Compact() {
        if (m_InvokeDepth > 0)
            return;
        std::erase_if(m_Slots, [](const auto& slot) { return slot->removed; });
    }

    std::vector<std::unique_ptr<Slot>> m_Slots;
    ListenerId m_LastId = 0;
    int m_InvokeDepth = 0;
};

} // namespace hh
