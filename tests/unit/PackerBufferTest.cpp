// The packer's buffer: cursor, length, little-endian fields, bounds.
#include <gtest/gtest.h>
#include <cstring>
#include "Compress.h"

namespace {

class PackerBuffer : public ::testing::Test {
protected:
    // The packer is one global object, so each test has to drop the cursor, length and contents of
    // the one before.
    void SetUp() override { pack.InitBuffer(); }
};

TEST_F(PackerBuffer, SeekZeroFillsAndNeverShortens) {
    // Writes behind the packer's back: the length stays 0, so the seek has to clear these bytes as
    // it extends the buffer to 10.
    memset(pack.Data(), 0xAA, 32);
    pack.SeekTo(10);
    EXPECT_EQ(pack.Length(), 10u);
    EXPECT_EQ(pack.Cursor(), 10u);
    for (int i = 0; i < 10; i++) EXPECT_EQ(pack.Data()[i], 0) << i;
    pack.SeekTo(4);
    EXPECT_EQ(pack.Length(), 10u);
    EXPECT_EQ(pack.Cursor(), 4u);
}

// The end of the buffer is a valid position, one byte beyond it is not. A refused seek changes
// neither cursor nor length.
TEST_F(PackerBuffer, SeekLimits) {
    pack.SeekTo(PACK_SIZE);
    EXPECT_EQ(pack.Length(), PACK_SIZE);
    EXPECT_EQ(pack.Cursor(), PACK_SIZE);
    pack.InitBuffer();
    pack.SeekTo(7);
    pack.SeekTo(PACK_SIZE + 1);
    EXPECT_EQ(pack.Length(), 7u);
    EXPECT_EQ(pack.Cursor(), 7u);
}

// The single byte first puts the word at offset 1 and the double word at offset 3, so neither is
// aligned.
TEST_F(PackerBuffer, LittleEndianFieldsAtAnyAlignment) {
    pack.WriteB(0x11);
    pack.WriteW(0x2233);
    pack.WriteD(0x44556677);
    const unsigned char expect[] = {0x11, 0x33, 0x22, 0x77, 0x66, 0x55, 0x44};
    ASSERT_EQ(pack.Length(), sizeof expect);
    EXPECT_EQ(memcmp(pack.Data(), expect, sizeof expect), 0);
    pack.SeekTo(0);
    EXPECT_EQ(pack.ReadB(), 0x11);
    EXPECT_EQ(pack.ReadW(), 0x2233);
    EXPECT_EQ(pack.ReadD(), 0x44556677u);
    EXPECT_FALSE(pack.Overrun());
}

TEST_F(PackerBuffer, WriteBelowLengthOverwritesInPlace) {
    pack.WriteD(0);
    pack.SeekTo(1);
    pack.WriteB(9);
    EXPECT_EQ(pack.Length(), 4u);
    EXPECT_EQ(pack.Data()[1], 9);
}

TEST_F(PackerBuffer, NullWriteOnlyAdvances) {
    pack.Write(nullptr, 5);
    EXPECT_EQ(pack.Cursor(), 5u);
    EXPECT_EQ(pack.Length(), 5u);
}

// Only 02 01 are stored, so the four-byte read fills up with zeros and gives 0x0102.
TEST_F(PackerBuffer, ReadPastLengthGivesZeroAndMarks) {
    // Stale bytes of an earlier file must never leak into a later read.
    memset(pack.Data(), 0xEE, 16);
    pack.WriteW(0x0102);
    pack.SeekTo(0);
    EXPECT_EQ(pack.ReadD(), 0x0102u);
    EXPECT_TRUE(pack.Overrun());
    // Cleared so that the mark checked at the end can only come from the second read.
    pack.ClearOverrun();
    unsigned char out[6];
    // A filler other than zero tells bytes that Read set to 0 from bytes it left alone.
    memset(out, 0x55, sizeof out);
    pack.SeekTo(1);
    pack.Read(out, 6);
    EXPECT_EQ(out[0], 0x01);
    for (int i = 1; i < 6; i++) EXPECT_EQ(out[i], 0) << i;
    EXPECT_TRUE(pack.Overrun());
}

// A write is all or nothing: four bytes do not fit in the last two, so none is stored. Two bytes
// then fit exactly.
TEST_F(PackerBuffer, WritePastCapacityIsRefused) {
    pack.SeekTo(PACK_SIZE - 2);
    pack.WriteD(0xFFFFFFFF);
    EXPECT_EQ(pack.Length(), PACK_SIZE - 2);
    EXPECT_EQ(pack.Cursor(), PACK_SIZE - 2);
    pack.WriteW(0xFFFF);
    EXPECT_EQ(pack.Length(), PACK_SIZE);
    pack.Read(nullptr, 100);
    EXPECT_EQ(pack.Cursor(), PACK_SIZE);
}

TEST_F(PackerBuffer, BufferCopyTakesFromTheStart) {
    pack.WriteD(0x04030201);
    // The cursor stands at 2, yet the copy begins with byte 0. A null target is ignored.
    pack.SeekTo(2);
    unsigned char out[4] = {};
    pack.BufferCopy(out);
    pack.BufferCopy(nullptr);
    EXPECT_EQ(out[0], 1);
    EXPECT_EQ(out[3], 4);
}

// Words are combined by exclusive or, starting from the third argument: 1 ^ 2 = 3, and 3 ^ 1 ^ 2 =
// 0. A length of 3 still counts as one whole word, filled up with zero.
TEST(PackerChecksum, WordsLittleEndianWithPadding) {
    const unsigned char abc[] = {0x61, 0x62, 0x63, 0, 0, 0};
    EXPECT_EQ(CPacker::Checksum(abc, 3, 0), 0x00636261u);
    EXPECT_EQ(CPacker::Checksum(abc, 0, 0), 0u);
    const unsigned char two[] = {1, 0, 0, 0, 2, 0, 0, 0};
    EXPECT_EQ(CPacker::Checksum(two, 8, 0), 3u);
    EXPECT_EQ(CPacker::Checksum(two, 8, 3), 0u);
}

}  // namespace
