/*
 * Checks a growable byte buffer whose reads and writes share one position, including its trip
 * through a file in the data folder. Writing leaves the position behind the new bytes, so the
 * tests seek to 0 before reading back. Reading past the end sets a failure flag.
 */
#include "platform/io/buffer.hpp"
#include "temp_dir.hpp"

#include <gtest/gtest.h>

namespace {

TEST(Buffer, WritesLittleEndianAndReadsBack) {
    io::Buffer b;
    b.write_u16(0x1234);
    b.write_s16(-2);
    b.write_u32(0x01020304);
    b.write_s32(-1);
    b.write_f32(1.0f);
    b.write_f64(1.0);
    b.write_u8(0xAB);
    b.write_s8(-128);
    // Low byte first: 0x1234 gives 34 12, -2 gives FE FF, and 1.0f (0x3F800000) gives 00 00 80 3F.
    const io::Bytes expected = {0x34, 0x12, 0xFE, 0xFF, 0x04, 0x03, 0x02, 0x01, 0xFF, 0xFF, 0xFF, 0xFF,
                                0x00, 0x00, 0x80, 0x3F, 0, 0, 0, 0, 0, 0, 0xF0, 0x3F, 0xAB, 0x80};
    EXPECT_EQ(b.bytes(), expected);

    b.seek(0);
    EXPECT_EQ(b.read_u16(), 0x1234);
    EXPECT_EQ(b.read_s16(), -2);
    EXPECT_EQ(b.read_u32(), 0x01020304u);
    EXPECT_EQ(b.read_s32(), -1);
    EXPECT_EQ(b.read_f32(), 1.0f);
    EXPECT_EQ(b.read_f64(), 1.0);
    EXPECT_EQ(b.read_u8(), 0xAB);
    EXPECT_EQ(b.read_s8(), -128);
    EXPECT_FALSE(b.failed());
    EXPECT_EQ(b.tell(), b.size());
}

TEST(Buffer, StringsAreZeroTerminatedTextsAreNot) {
    io::Buffer b;
    b.write_string("h\xC3\xA9llo");
    b.write_text("abc");
    // The accented letter takes two bytes, so the string is 6 bytes plus its terminator.
    EXPECT_EQ(b.size(), 7u + 3u);
    b.seek(0);
    EXPECT_EQ(b.read_string(), "h\xC3\xA9llo");
    EXPECT_EQ(b.read_string(), "abc");  // no terminator: up to the end
    EXPECT_FALSE(b.failed());
    EXPECT_EQ(b.read_string(), "");
    EXPECT_TRUE(b.failed());
}

TEST(Buffer, ReadsPastTheEndGiveZeroAndFail) {
    io::Buffer b(io::Bytes{1, 2, 3});
    EXPECT_EQ(b.read_u32(), 0u);
    EXPECT_TRUE(b.failed());
    b.clear();
    b.write_u8(7);
    b.seek(0);
    // Unlike the integer read above, which gives 0 when short, this returns the bytes that are
    // left.
    EXPECT_EQ(b.read_bytes(5), io::Bytes{7});
    EXPECT_TRUE(b.failed());
    EXPECT_EQ(b.read_u8(), 0);
}

TEST(Buffer, SeekingBeyondTheEndPadsWithZeros) {
    io::Buffer b;
    b.seek(4);
    b.write_u8(1);
    EXPECT_EQ(b.bytes(), (io::Bytes{0, 0, 0, 0, 1}));
    // A wild position drops the write instead of allocating without bound.
    b.seek(SIZE_MAX - 2);
    // Position plus 4 wraps around to 1, which a plain bounds check would accept.
    b.write_u32(5);
    EXPECT_TRUE(b.failed());
    EXPECT_EQ(b.size(), 5u);
}

TEST(Buffer, SavesToAndLoadsFromTheDataFolder) {
    TempDir dir;
    io::set_data_dir(dir.str());
    io::Buffer out;
    out.write_u32(0xDEADBEEF);
    out.write_string("x");
    ASSERT_TRUE(out.save("track1.madness"));
    io::Buffer in;
    ASSERT_TRUE(in.load("track1.madness"));
    EXPECT_EQ(in.bytes(), out.bytes());
    // Loading puts the position at the start, so no seek is needed.
    EXPECT_EQ(in.read_u32(), 0xDEADBEEFu);

    EXPECT_FALSE(in.load("missing"));
    EXPECT_EQ(in.size(), 0u);
    EXPECT_FALSE(out.save("../escape"));
}

}  // namespace
