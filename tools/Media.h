#pragma once
#include "ToolIO.h"
#include <string>

// Checks of the generated art and sound files before they go into the library.

// A sprite sheet file: u32 width, u32 height, then width x height x 3 bytes.
struct Sheet {
    uint32_t width = 0, height = 0;
    Bytes pixels;
};
// Reads a sheet and checks it against the least size the drawing code needs.
Sheet ReadSheet(const std::string& path, const Bytes& file, uint32_t minWidth, uint32_t minHeight);
// Checks a baseline 3-component JPEG of the given size (0 x 0: any size).
void CheckJpeg(const std::string& path, const Bytes& file, unsigned width, unsigned height);
// Checks a RIFF WAVE file: PCM, 22050 Hz, 16-bit, stereo, with its data.
void CheckWave(const std::string& path, const Bytes& file);
// Checks a Standard MIDI File: header, track chunks and their events.
void CheckMidi(const std::string& path, const Bytes& file);
