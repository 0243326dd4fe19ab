#pragma once
#include <cstdint>

// What a piece of music is made of: the constant descriptions the composer
// turns into notes.

enum class Meter : uint8_t { Four, Three, SixEight };
enum class Mode : uint8_t { Major, Minor, Dorian, Mixolydian };
enum class BassStyle : uint8_t { Whole, Halves, Eighths, Walk, Waltz, Bossa, Jig, March };
enum class CompStyle : uint8_t { Pad, Arp8, Arp16, Waltz, Offbeat, Bossa, Jig, Strum, Power, March };
enum class DrumStyle : uint8_t { None, Rock, Brush, Shuffle, Waltz, March, Bossa, Electro, Jig, Orchestral, Light, Sparse };

// One instrument of a piece; program 255 leaves the part out.
struct PartSound {
    uint8_t program = 255;  // General MIDI program, 0-based
    uint8_t volume = 100;   // controller 7
    int8_t pan = 0;         // -64 .. 63 around the centre
    uint8_t reverb = 40;    // controller 91
};

constexpr uint8_t kNoProgram = 255;
constexpr int kSectionBars = 8;

// A whole piece. Chords are scale degrees '1'-'7', one per bar, for the
// sections 'A', 'B' and 'C'; form lists the sections in playing order.
struct TrackStyle {
    const char* title;
    uint16_t bpm;        // quarter notes per minute
    Meter meter;
    uint8_t root;        // MIDI key of the tonic the melody centres on
    Mode mode;
    bool raiseLeading;   // the chord on degree 5 takes a major third
    bool sevenths;       // chords carry their seventh
    uint8_t swing;       // delay of off-beat eighths, percent of a sixteenth x 2
    uint8_t density;     // melody rhythm set 0 (calm) .. 2 (busy)
    const char* form;
    const char* chords[3];
    PartSound lead, harmony, comp, pad, bass;
    CompStyle compStyle;
    BassStyle bassStyle;
    DrumStyle drums;
    uint8_t level;       // percent applied to every part's volume, to even out loudness
    uint32_t seed;
};

constexpr int kLevelTracks = 13;  // tracks 1 to 13

// The pieces of tracks 1 (title) to 13; entry i is track i + 1.
extern const TrackStyle kTrackStyles[kLevelTracks];
