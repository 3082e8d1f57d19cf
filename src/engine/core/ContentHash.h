#pragma once
#include <cstddef>
#include <cstdint>
#include <span>

namespace hh {

/// FNV-1a over raw bytes, chained through `seed`: tells whether a block of plain data (matrices, vertices) is the same
/// as last time without keeping a copy of it. Not for anything an adversary controls.
class ContentHash {
public:
    template <typename T>
    void Add(const T& value) {
        AddBytes(std::as_bytes(std::span(&value, 1)));
    }
    template <typename T>
    void AddAll(std::span<const T> values) {
        AddBytes(std::as_bytes(values));
    }
    void AddBytes(std::span<const std::byte> bytes) {
        for (std::byte b : bytes)
            m_Value = (m_Value ^ static_cast<uint64_t>(b)) * 0x100000001b3ull;
    }
    uint64_t Value() const { return m_Value; }

private:
    uint64_t m_Value = 0xcbf29ce484222325ull;
};

} // namespace hh
