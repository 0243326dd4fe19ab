#pragma once
// Strict readers for the generated sound and music files, used to check
// what the generator writes. Each fills error on the first fault found.
#include <cstdint>
#include <string>
#include <vector>

struct WaveInfo {
    std::string error;
    uint16_t format = 0, channels = 0, bits = 0;
    uint32_t rate = 0;
    std::vector<int16_t> samples;  // interleaved
};

// Parses a RIFF WAVE file holding 16-bit PCM.
WaveInfo ParseWave(const std::string& bytes);

struct MidiNote {
    uint32_t tick, off;
    uint8_t channel, key, velocity;
};

struct MidiInfo {
    std::string error;
    uint16_t format = 0, tracks = 0, division = 0;
    uint32_t endTick = 0;        // latest end-of-track
    std::vector<uint32_t> trackEnds;
    double seconds = 0;          // playing time through the tempo map
    std::vector<MidiNote> notes;
    std::vector<uint8_t> channelVolume;  // last controller 7 per channel (255: never set)
};

// Parses a Standard MIDI File of format 0 or 1: header, chunks, every event
// (running status included), end-of-track last, no note left hanging.
MidiInfo ParseMidi(const std::string& bytes);
