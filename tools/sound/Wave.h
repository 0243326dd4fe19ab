#pragma once
#include "Bytes.h"

#include <cstdint>
#include <vector>

// A canonical RIFF WAVE file: PCM, 16-bit, 2 channels at the given rate,
// from interleaved left/right samples.
Bytes MakeWaveFile(const std::vector<int16_t>& interleaved, uint32_t rate);
