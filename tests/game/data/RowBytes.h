#pragma once
#include <bit>
#include <cstdint>
#include <string_view>
#include <vector>

namespace hh::game::test {

/// Writes the byte encoding of a table row, field by field: integers 7-bit encoded (low bits first, high bit set
/// while more bytes follow; an int32 as its 32-bit two's complement, so at most 5 bytes, an int64 at most 10),
/// floats as 4 little-endian bytes, booleans as one byte, strings as a 7-bit byte count and the bytes.
class RowBytes {
public:
    RowBytes& Int32(int32_t value) {
        Append7Bit(static_cast<uint32_t>(value));
        return *this;
    }
    RowBytes& Int64(int64_t value) {
        Append7Bit(static_cast<uint64_t>(value));
        return *this;
    }
    RowBytes& Float(float value) {
        const uint32_t bits = std::bit_cast<uint32_t>(value);
        for (int i = 0; i < 4; ++i)
            m_Bytes.push_back(static_cast<uint8_t>(bits >> (8 * i)));
        return *this;
    }
    /// Any non-zero byte reads as true.
    RowBytes& Bool(bool value, uint8_t trueByte = 1) {
        m_Bytes.push_back(value ? trueByte : 0);
        return *this;
    }
    RowBytes& String(std::string_view text) {
        Append7Bit(text.size());
        m_Bytes.insert(m_Bytes.end(), text.begin(), text.end());
        return *this;
    }

    const std::vector<uint8_t>& Bytes() const { return m_Bytes; }

private:
    void Append7Bit(uint64_t value) {
        while (value >= 0x80) {
            m_Bytes.push_back(static_cast<uint8_t>(value | 0x80));
            value >>= 7;
        }
        m_Bytes.push_back(static_cast<uint8_t>(value));
    }

    std::vector<uint8_t> m_Bytes;
};

} // namespace hh::game::test
