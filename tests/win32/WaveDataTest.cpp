// The RIFF WAVE reader of the Windows sound buffers.
#include <gtest/gtest.h>
#include <cstring>
#include <vector>
#include "WaveData.h"

namespace {

// Appends a chunk header: the four tag letters without a terminator, then the size with its low
// byte first, so 40 becomes 40, 0, 0, 0.
void Add(std::vector<uint8_t>& v, const char* tag, uint32_t size) {
    v.insert(v.end(), tag, tag + 4);
    for (int i = 0; i < 4; i++) v.push_back(uint8_t(size >> (8 * i)));
}

std::vector<uint8_t> Wave(uint32_t samples) {
    std::vector<uint8_t> v;
    // The RIFF size leaves out its own 8-byte header: with 40 samples it is 76 and the file has 84
    // bytes.
    Add(v, "RIFF", 4 + 8 + 16 + 8 + samples);
    v.insert(v.end(), {'W', 'A', 'V', 'E'});
    Add(v, "fmt ", 16);
    // PCM, 2 channels, 22050 Hz, 88200 bytes a second, 4 bytes a frame, 16 bits.
    v.insert(v.end(), {1, 0, 2, 0, 0x22, 0x56, 0, 0, 0x88, 0x58, 1, 0, 4, 0, 16, 0});
    Add(v, "data", samples);
    for (uint32_t i = 0; i < samples; i++) v.push_back(uint8_t(i));
    return v;
}

}  // namespace

TEST(WaveData, FindsFormatAndSamples) {
    std::vector<uint8_t> f = Wave(40);
    WaveData w;
    ASSERT_TRUE(ParseWave(f.data(), uint32_t(f.size()), w));
    EXPECT_EQ(w.formatSize, 16u);
    EXPECT_EQ(w.format[0], 1);
    EXPECT_EQ(w.sampleSize, 40u);
    // Sample i holds the value i, so this fails if the pointer is off by even one byte.
    EXPECT_EQ(w.samples[39], 39);
}

TEST(WaveData, DamagedFilesAreRefused) {
    WaveData w;
    std::vector<uint8_t> f = Wave(40);
    // A data chunk longer than the file.
    std::vector<uint8_t> cut(f.begin(), f.end() - 10);
    EXPECT_FALSE(ParseWave(cut.data(), uint32_t(cut.size()), w));
    std::vector<uint8_t> notWave = f;
    std::memcpy(notWave.data() + 8, "AVI ", 4);
    EXPECT_FALSE(ParseWave(notWave.data(), uint32_t(notWave.size()), w));
    std::vector<uint8_t> shortFormat = f;
    // The low size byte follows the 12-byte RIFF header and the 4-byte tag.
    shortFormat[16] = 8;  // "fmt " of 8 bytes
    EXPECT_FALSE(ParseWave(shortFormat.data(), uint32_t(shortFormat.size()), w));
    EXPECT_FALSE(ParseWave(f.data(), 11, w));
    EXPECT_FALSE(ParseWave(nullptr, 100, w));
}
