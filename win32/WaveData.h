#pragma once
#include <cstdint>

// The parts of a RIFF WAVE file in memory that a sound buffer needs.
struct WaveData {
    const uint8_t* format = nullptr;   // the "fmt " chunk (at least 16 bytes)
    uint32_t formatSize = 0;
    const uint8_t* samples = nullptr;  // the "data" chunk
    uint32_t sampleSize = 0;
};

// Finds the format and data chunks of a RIFF WAVE file of length bytes;
// every chunk is checked against the file's end. False when it is not one.
bool ParseWave(const uint8_t* file, uint32_t length, WaveData& out);
