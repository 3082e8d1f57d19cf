/*
 * Decodes the fields of one byte-encoded row through a cursor, m_Offset, that ends up past a field
 * only when the whole field was valid. Integers and string lengths share ReadVarint; floats and
 * booleans take a fixed number of bytes. The bytes carry no field names or types, so the calls
 * must follow the order and types the row was written with. A failed read leaves the cursor at the
 * start of its field.
 */
#include "framework/datatable/BinaryRowReader.h"

#include <cstring>

#include <fmt/format.h>

#include "engine/core/BitCast.h"
#include "framework/TextParse.h"

namespace hh::fw {

Error BinaryRowReader::Fail(std::string_view field, size_t at, std::string_view what) const {
    return Error{fmt::format("byte {} ({}): {}", at, field, what)};
}

// Each byte adds seven bits above the earlier ones: AC 02 gives 0x2C + (2 << 7) = 300. The cursor
// moves only once the last byte is found. `maxBytes` must not exceed 10, which keeps the largest
// shift at 63.
Status BinaryRowReader::ReadVarint(std::string_view field, int maxBytes, uint64_t& out) {
    const size_t start = m_Offset;
    uint64_t value = 0;
    for (int i = 0; i < maxBytes; ++i) {
        if (start + static_cast<size_t>(i) >= m_Bytes.size())
            return Fail(field, start, "the row ends inside a 7-bit encoded integer");
        const uint8_t byte = m_Bytes[start + static_cast<size_t>(i)];
        value |= static_cast<uint64_t>(byte & 0x7F) << (7 * i);
        if ((byte & 0x80) == 0) {
            m_Offset = start + static_cast<size_t>(i) + 1;
            out = value;
            return {};
        }
    }
    return Fail(field, start, fmt::format("a 7-bit encoded integer longer than {} bytes", maxBytes));
}

Status BinaryRowReader::Read(std::string_view field, int32_t& out) {
    uint64_t value = 0;
    const size_t start = m_Offset;
    if (Status s = ReadVarint(field, 5, value); !s)
        return s;
    // Negative numbers are written as their 32-bit two's complement; the fifth byte carries only 4 bits.
    if (value > UINT32_MAX) {
        // ReadVarint has already moved past the number, so the cursor is put back by hand.
        m_Offset = start;
        return Fail(field, start, "a 7-bit encoded integer too large for 32 bits");
    }
    // FF FF FF FF 0F arrives as 0xFFFFFFFF and becomes -1 here.
    out = static_cast<int32_t>(static_cast<uint32_t>(value));
    return {};
}

// The range check looks at the raw tenth byte, because its bits are shifted by 63 and those above
// the lowest are lost from `value`. -1 is nine bytes of FF and then 01.
Status BinaryRowReader::Read(std::string_view field, int64_t& out) {
    uint64_t value = 0;
    const size_t start = m_Offset;
    if (Status s = ReadVarint(field, 10, value); !s)
        return s;
    // Ten bytes carry 70 bits; only one bit of the last may be used.
    if (m_Offset - start == 10 && m_Bytes[m_Offset - 1] > 1) {
        m_Offset = start;
        return Fail(field, start, "a 7-bit encoded integer too large for 64 bits");
    }
    out = static_cast<int64_t>(value);
    return {};
}

Status BinaryRowReader::Read(std::string_view field, float& out) {
    if (Remaining() < 4)
        return Fail(field, m_Offset, "the row ends inside a 4-byte float");
    // Building the bits by shifts makes the result independent of the machine's byte order: 00 00
    // 80 3F gives 0x3F800000, which is 1.0.
    uint32_t bits = 0;
    for (int i = 0; i < 4; ++i)
        bits |= static_cast<uint32_t>(m_Bytes[m_Offset + static_cast<size_t>(i)]) << (8 * i);
    out = BitCast<float>(bits);
    m_Offset += 4;
    return {};
}

Status BinaryRowReader::Read(std::string_view field, bool& out) {
    if (Remaining() < 1)
        return Fail(field, m_Offset, "the row ends before a boolean byte");
    out = m_Bytes[m_Offset++] != 0;
    return {};
}

Status BinaryRowReader::Read(std::string_view field, std::string& out) {
    const size_t start = m_Offset;
    int32_t length = 0;
    if (Status s = Read(field, length); !s)
        return s;
    // The cursor is past the byte count here, so Remaining() covers only what can be text.
    if (length < 0 || static_cast<size_t>(length) > Remaining()) {
        // Taken before the rewind, which would add the bytes of the count itself to the number
        // reported.
        const size_t left = Remaining();
        m_Offset = start;
        return Fail(field, start, fmt::format("a string of {} bytes, but {} bytes are left", length, left));
    }
    const std::string_view text(reinterpret_cast<const char*>(m_Bytes.data() + m_Offset), static_cast<size_t>(length));
    if (const std::optional<size_t> bad = FindInvalidUtf8(text)) {
        m_Offset = start;
        return Fail(field, start, fmt::format("a string that is not UTF-8 (byte {} of it)", *bad + 1));
    }
    // Copies the text, so `out` does not depend on the row's bytes afterwards.
    out.assign(text);
    m_Offset += static_cast<size_t>(length);
    return {};
}

} // namespace hh::fw
