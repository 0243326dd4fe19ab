// The coder against reference streams, round trips and damaged input.
#include <gtest/gtest.h>
#include <cstring>
#include <random>
#include <string>
#include "Compress.h"
#include "TempDir.h"

namespace {

const std::string kFixtures = std::string(FIXTURE_DIR) + "/lzari/";

void Fill(const std::string& bytes) {
    pack.InitBuffer();
    pack.Write(bytes.data(), unsigned(bytes.size()));
}

std::string Content() { return std::string(reinterpret_cast<const char*>(pack.Data()), pack.Length()); }

// Packs bytes and reads them back, returning the packed file.
std::string RoundTrip(const std::string& raw) {
    Fill(raw);
    EXPECT_EQ(pack.WriteBuffer("rt.bin"), 0u);
    pack.InitBuffer();
    EXPECT_EQ(pack.ReadBuffer("rt.bin"), 0u);
    EXPECT_EQ(pack.Length(), raw.size());
    EXPECT_TRUE(Content() == raw);
    return ReadWholeFile("rt.bin");
}

class LzariReference : public ::testing::TestWithParam<const char*> {
protected:
    TempDir tmp;
};

TEST_P(LzariReference, ReadsAndWritesBitForBit) {
    std::string name = GetParam();
    std::string raw = ReadWholeFile(kFixtures + name + ".raw");
    std::string packed = ReadWholeFile(kFixtures + name + ".packed");
    std::string stream = ReadWholeFile(kFixtures + name + ".lzari");
    ASSERT_FALSE(packed.empty());
    ASSERT_EQ(packed.substr(44), stream);

    pack.InitBuffer();
    ASSERT_EQ(pack.ReadBuffer((kFixtures + name + ".packed").c_str()), 0u);
    EXPECT_TRUE(Content() == raw) << name;

    Fill(raw);
    ASSERT_EQ(pack.WriteBuffer("out.mlv"), 0u);
    EXPECT_TRUE(ReadWholeFile("out.mlv") == packed) << name;
}

INSTANTIATE_TEST_SUITE_P(Streams, LzariReference,
                         ::testing::Values("empty", "abc", "spaces64", "a4096", "text20k", "random40k",
                                           "level200k"));

class Lzari : public ::testing::Test {
protected:
    TempDir tmp;
};

TEST_F(Lzari, RepeatsCodeFarShorterThanInput) {
    std::string packed = RoundTrip(std::string(4096, 'A'));
    EXPECT_LT(packed.size(), 44u + 200u);
    // Spaces match the pre-filled ring from the first step.
    EXPECT_LE(RoundTrip(std::string(64, ' ')).size(), 44u + 4u);
}

TEST_F(Lzari, RoundTripsAcrossModelHalving) {
    // Random bytes give one literal per symbol, so 40,000 of them pass the
    // 32,450th symbol where the model is halved, and more halvings later.
    std::mt19937 rng(7);
    std::string noise(100000, '\0');
    for (char& c : noise) c = char(rng());
    RoundTrip(noise);
    std::string mixed;
    for (int i = 0; i < 60000; i++) mixed += (i % 97 < 50) ? char(rng() % 4 + 'a') : char(rng());
    RoundTrip(mixed);
}

TEST_F(Lzari, BlocksAreIndependent) {
    std::string a(5000, 'x'), b = "a different second block";
    std::string first = RoundTrip(a);
    RoundTrip(b);
    EXPECT_EQ(RoundTrip(a), first);
}

// Decodes a packed file whose stream was altered; the buffer beyond the
// declared length must stay as it was.
void ExpectDamageCaught(std::string packed, size_t declared) {
    WriteWholeFile("bad.mlv", packed);
    pack.InitBuffer();
    memset(pack.Data(), 0xCC, declared + 4096);
    EXPECT_EQ(pack.ReadBuffer("bad.mlv"), 286u);
    EXPECT_EQ(pack.Length(), 0u);
    for (size_t i = declared + 3; i < declared + 4096; i++)
        ASSERT_EQ(pack.Data()[i], 0xCC) << "written past the length at " << i;
}

TEST_F(Lzari, DamagedStreamGives286AndStaysInBounds) {
    std::string raw = ReadWholeFile(kFixtures + "text20k.raw");
    std::string good = ReadWholeFile(kFixtures + "text20k.packed");
    for (size_t at : {size_t(45), size_t(100), size_t(2000), good.size() - 8}) {
        std::string bad = good;
        bad[at] ^= 0x10;
        ExpectDamageCaught(bad, raw.size());
    }
    ExpectDamageCaught(good.substr(0, good.size() / 2), raw.size());
    // Most-significant-bit-first streams are not this format.
    std::string flipped = good;
    for (size_t i = 44; i < flipped.size(); i++) {
        unsigned char c = flipped[i], r = 0;
        for (int b = 0; b < 8; b++) r |= ((c >> b) & 1) << (7 - b);
        flipped[i] = char(r);
    }
    ExpectDamageCaught(flipped, raw.size());
}

TEST_F(Lzari, DamagedStreamIntoRamStaysInBounds) {
    // Under the address sanitizer a write past length + 3 fails the test.
    std::string good = ReadWholeFile(kFixtures + "a4096.packed");
    for (size_t at = 44; at + 8 < good.size(); at += 5) {
        std::string bad = good;
        bad[at] ^= 0x41;
        WriteWholeFile("bad.bin", bad.substr(36));
        FILE* f = fopen("bad.bin", "rb");
        ASSERT_NE(f, nullptr);
        unsigned char* mem = pack.ExpandToRam(f);
        fclose(f);
        EXPECT_EQ(mem, nullptr) << at;
        delete[] mem;
    }
}

}  // namespace
