#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "engine/core/Result.h"

namespace hh::fw {

/// Reads the fields of a byte-encoded row in order: 32- and 64-bit integers 7-bit encoded (low bits first, high bit
/// set while more bytes follow), floats as 4-byte little-endian IEEE 754, booleans as one byte, strings as a 7-bit
/// encoded byte count and UTF-8 bytes. A failed read names the field and byte offset and leaves `out` as it was.
class BinaryRowReader {
public:
    explicit BinaryRowReader(std::span<const uint8_t> bytes) : m_Bytes(bytes) {}

    Status Read(std::string_view field, int32_t& out);
    Status Read(std::string_view field, int64_t& out);
    Status Read(std::string_view field, float& out);
    Status Read(std::string_view field, bool& out);
    Status Read(std::string_view field, std::string& out);

    size_t Offset() const { return m_Offset; }
    size_t Remaining() const { return m_Bytes.size() - m_Offset; }
    /// Moves past `count` bytes; at most to the end.
    void Skip(size_t count) { m_Offset += count < Remaining() ? count : Remaining(); }

private:
    Status ReadVarint(std::string_view field, int maxBytes, uint64_t& out);
    Error Fail(std::string_view field, size_t at, std::string_view what) const;

    std::span<const uint8_t> m_Bytes;
    size_t m_Offset = 0;
};

} // namespace hh::fw
