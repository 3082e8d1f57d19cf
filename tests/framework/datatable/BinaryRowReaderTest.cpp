/*
 * Feeds raw bytes to a BinaryRowReader and checks the decoded values and the errors. Each Read
 * consumes one field from the current position, so calls must follow the order in which the fields
 * were written. A failed Read returns a Status naming the field and the byte where it starts, and
 * leaves the destination unchanged.
 */
#include "framework/datatable/BinaryRowReader.h"

#include <vector>

#include <gtest/gtest.h>

namespace hh::fw {
namespace {

struct Int32Case {
    std::vector<uint8_t> bytes;
    int32_t value;
};

TEST(BinaryRowReader, ReadsSevenBitEncodedInt32) {
    // 18000 is 0x4650: its low seven bits, 0x50, become 0xD0 with the continue bit, the next group
    // 0x0C becomes 0x8C, and 0x01 ends the number. Negative values are stored as their unsigned
    // 32-bit pattern, so -1 needs all five bytes.
    const Int32Case cases[] = {
        {{0x00}, 0},
        {{0x7F}, 127},
        {{0x80, 0x01}, 128},
        {{0xD0, 0x8C, 0x01}, 18000},
        {{0xFF, 0xFF, 0xFF, 0xFF, 0x07}, INT32_MAX},
        {{0xFF, 0xFF, 0xFF, 0xFF, 0x0F}, -1},
        {{0x80, 0x80, 0x80, 0x80, 0x08}, INT32_MIN},
    };
    for (const Int32Case& c : cases) {
        BinaryRowReader reader(c.bytes);
        int32_t value = 0;
        const Status read = reader.Read("Id", value);
        ASSERT_TRUE(read) << read.ErrorMessage();
        EXPECT_EQ(value, c.value);
        // Zero bytes left shows that the reader took the whole encoding and did not stop early.
        EXPECT_EQ(reader.Remaining(), 0u) << "value " << c.value;
    }
}

struct BadCase {
    std::vector<uint8_t> bytes;
    const char* error;
};

TEST(BinaryRowReader, RefusesBrokenEncodingsNamingFieldAndByte) {
    // Four bytes supply 28 bits, so a fifth may add only 4 more: 0x0F still fits, while 0x1F would
    // set bit 32.
    const BadCase cases[] = {
        {{0x80}, "byte 0 (Id): the row ends inside a 7-bit encoded integer"},
        {{0x80, 0x80, 0x80, 0x80, 0x80, 0x01}, "byte 0 (Id): a 7-bit encoded integer longer than 5 bytes"},
        {{0xFF, 0xFF, 0xFF, 0xFF, 0x1F}, "byte 0 (Id): a 7-bit encoded integer too large for 32 bits"},
    };
    for (const BadCase& c : cases) {
        BinaryRowReader reader(c.bytes);
        int32_t value = 42;
        const Status read = reader.Read("Id", value);
        ASSERT_FALSE(read);
        EXPECT_NE(read.ErrorMessage().find(c.error), std::string::npos) << read.ErrorMessage();
        EXPECT_EQ(value, 42) << "a failed read leaves the field as it was";
    }
}

TEST(BinaryRowReader, ReadsFieldsInOrderAndStopsAtAShortString) {
    // int64 2^40, float 1.5f little-endian, true, string "Hi", then a string claiming 9 bytes with 1 left.
    const std::vector<uint8_t> bytes = {0x80, 0x80, 0x80, 0x80, 0x80, 0x20, 0x00, 0x00, 0xC0, 0x3F,
                                        0x01, 0x02, 'H',  'i',  0x09, 'x'};
    BinaryRowReader reader(bytes);
    int64_t mass = 0;
    float scale = 0.0f;
    bool enabled = false;
    std::string name, tail = "kept";
    ASSERT_TRUE(reader.Read("Mass", mass));
    ASSERT_TRUE(reader.Read("Scale", scale));
    ASSERT_TRUE(reader.Read("Enabled", enabled));
    ASSERT_TRUE(reader.Read("Name", name));
    EXPECT_EQ(mass, int64_t{1} << 40);
    EXPECT_EQ(scale, 1.5f);
    EXPECT_TRUE(enabled);
    EXPECT_EQ(name, "Hi");

    // The fields before it take 6 + 4 + 1 + 3 = 14 bytes, so the length byte 0x09 sits at offset
    // 14 and only 'x' follows it.
    const Status short_ = reader.Read("Tail", tail);
    ASSERT_FALSE(short_);
    EXPECT_NE(short_.ErrorMessage().find("byte 14 (Tail): a string of 9 bytes, but 1 bytes are left"),
              std::string::npos)
        << short_.ErrorMessage();
    EXPECT_EQ(tail, "kept");
}

} // namespace
} // namespace hh::fw
