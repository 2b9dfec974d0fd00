/*
 * Values written one after another must read back in the same order and widths, and a failed read
 * must leave the position unchanged.
 */
#include <gtest/gtest.h>

#include "platform/BinaryIO.h"

using namespace gmh;

TEST(BinaryIO, WritesAndReadsLittleEndian)
{
    ByteWriter w;
    w.u8(0xAB);
    w.i16(-2);
    w.i32(0x12345678);
    w.f32(1.5f);
    w.f64(-2.25);
    const uint8_t text[3] = {'x', 'y', 'z'};
    w.bytes(text);
    const auto& d = w.data();
    ASSERT_EQ(d.size(), 1u + 2 + 4 + 4 + 8 + 3);
    // -2 is 0xFFFE, low byte first at offset 1; the 32-bit value fills offsets 3 to 6.
    EXPECT_EQ(d[1], 0xFE);
    EXPECT_EQ(d[3], 0x78);
    EXPECT_EQ(d[6], 0x12);

    ByteReader r(d);
    EXPECT_EQ(r.u8(), 0xAB);
    EXPECT_EQ(r.i16(), -2);
    EXPECT_EQ(r.i32(), 0x12345678);
    EXPECT_EQ(r.f32(), 1.5f);
    EXPECT_EQ(r.f64(), -2.25);
    uint8_t back[3];
    r.bytes(back);
    EXPECT_EQ(back[2], 'z');
    EXPECT_TRUE(r.atEnd());
}

TEST(BinaryIO, AShortReadIsAnErrorAndMovesNothing)
{
    const std::vector<uint8_t> d = {1, 2, 3};
    ByteReader r(d);
    r.u8();
    try {
        r.i32();
        FAIL() << "read past the end";
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.number(), errnum::kInputPastEnd);
    }
    // Still at 1 after the failed four-byte read, so bytes 2 and 3 remain for the next one.
    EXPECT_EQ(r.position(), 1u);
    EXPECT_EQ(r.u16(), 0x0302);
    EXPECT_THROW(r.seek(4), RuntimeError);
    EXPECT_THROW(r.skip(1), RuntimeError);
}
