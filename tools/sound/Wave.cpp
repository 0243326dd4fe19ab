/*
 * Builds a whole PCM wave file in memory, a 44-byte header followed by the samples in
 * little-endian order.
 */
#include "Wave.h"

Bytes MakeWaveFile(const std::vector<int16_t>& interleaved, uint32_t rate) {
    constexpr uint32_t kChannels = 2, kBits = 16;
    constexpr uint32_t kBlockAlign = kChannels * kBits / 8;
    const uint32_t dataBytes = static_cast<uint32_t>(interleaved.size() * 2);
    Bytes out;
    out.reserve(44 + dataBytes);
    PutTag(out, "RIFF");
    // The RIFF size leaves out its own tag and size field: 44 - 8 = 36.
    PutLE32(out, 36 + dataBytes);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    PutLE32(out, 16);
    PutLE16(out, 1);  // PCM
    PutLE16(out, kChannels);
    PutLE32(out, rate);
    PutLE32(out, rate * kBlockAlign);
    PutLE16(out, kBlockAlign);
    PutLE16(out, kBits);
    PutTag(out, "data");
    PutLE32(out, dataBytes);
    for (int16_t s : interleaved) PutLE16(out, static_cast<uint16_t>(s));
    return out;
}
