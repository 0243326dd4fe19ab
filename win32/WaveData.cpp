/*
 * Walks the chunks of a wave image in memory and records where the first format and data chunks
 * lie. Nothing is copied, so the results last only as long as the file's bytes.
 */
#include "WaveData.h"
#include <cstring>

namespace {

uint32_t U32(const uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24); }

}  // namespace

bool ParseWave(const uint8_t* file, uint32_t length, WaveData& out) {
    out = WaveData{};
    if (!file || length < 12 || std::memcmp(file, "RIFF", 4) != 0 || std::memcmp(file + 8, "WAVE", 4) != 0) return false;
    // The RIFF chunk may claim less than the file holds, never more.
    uint32_t end = U32(file + 4);
    // Comparing before adding 8 keeps a huge claimed size from wrapping round.
    end = end > length - 8 ? length : end + 8;
    uint32_t at = 12;
    while (at + 8 <= end) {
        const uint32_t size = U32(file + at + 4);
        const uint8_t* body = file + at + 8;
        if (size > end - at - 8) return false;
        if (std::memcmp(file + at, "fmt ", 4) == 0 && !out.format) {
            if (size < 16) return false;
            out.format = body;
            out.formatSize = size;
        } else if (std::memcmp(file + at, "data", 4) == 0 && !out.samples) {
            out.samples = body;
            out.sampleSize = size;
        }
        // Chunks start at even offsets: a 5-byte body advances by 8 + 5 + 1 = 14.
        at += 8 + size + (size & 1);
    }
    return out.format && out.samples;
}
