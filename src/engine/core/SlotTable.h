#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace hh {

/// Names an object in a SlotTable without holding a pointer to it: the slot it took and the slot's generation at the
/// time. The generation moves on when the object leaves, so a handle kept past that finds nothing, even once the slot
/// serves another object. The default handle names nothing. Tag keeps handles of different tables apart.
template <class Tag>
struct SlotHandle {
    uint32_t index = 0;
    uint32_t generation = 0; ///< 0 only in the null handle

    bool IsNull() const { return generation == 0; }
    friend bool operator==(const SlotHandle&, const SlotHandle&) = default;
};

/// Live objects by handle, for whoever must refer to an object that may go before it does. Adding takes a free slot
/// (the one freed last first) and removing frees it; lookups are one index and one compare. The table never owns its
/// objects: whoever removes an object before it dies keeps every handle to it honest.
template <class T, class Tag = T>
class SlotTable {
public:
    using Handle = SlotHandle<Tag>;

    /// A handle that finds the object until it is removed.
    Handle Add(T& object) {
        uint32_t index;
        if (!m_Free.empty()) {
            index = m_Free.back();
            m_Free.pop_back();
        } else {
            index = static_cast<uint32_t>(m_Slots.size());
            m_Slots.push_back({});
        }
        Slot& slot = m_Slots[index];
        slot.object = &object;
        ++m_Count;
        return {index, slot.generation};
    }
    /// Ends the handle: it, and every copy of it, finds nothing from now on. A handle that finds nothing already
    /// changes nothing.
    void Remove(Handle handle) {
        if (!Find(handle))
            return;
        Slot& slot = m_Slots[handle.index];
        slot.object = nullptr;
        // Generation 0 is the null handle's: a slot reused four billion times skips it.
        slot.generation = slot.generation == UINT32_MAX ? 1 : slot.generation + 1;
        m_Free.push_back(handle.index);
        --m_Count;
    }
    /// The object the handle names, or null once it was removed (or for the null handle).
    T* Find(Handle handle) const {
        if (handle.index >= m_Slots.size())
            return nullptr;
        const Slot& slot = m_Slots[handle.index];
        return slot.generation == handle.generation ? slot.object : nullptr;
    }
    /// Objects in the table now.
    std::size_t Count() const { return m_Count; }

private:
    struct Slot {
        T* object = nullptr;
        uint32_t generation = 1;
    };

    std::vector<Slot> m_Slots;
    std::vector<uint32_t> m_Free;
    std::size_t m_Count = 0;
};

} // namespace hh
