#pragma once
#include "MusicStyle.h"

#include <cstdint>

// Rhythm and drum patterns on a sixteenth-note grid. A bar is 16 steps in
// 4/4 and 12 steps in 3/4 and 6/8.

// A melody rhythm of one bar: step lengths, negative for rests, 0 ends.
struct RhythmCell {
    int8_t steps[13];
};

// Rhythm cells for one metre and density: motif cells, then cadence cells.
struct RhythmSet {
    Meter meter;
    uint8_t density;
    RhythmCell motifs[6];
    RhythmCell cadences[2];  // [0] half cadence, [1] final bar
};

constexpr int kRhythmSetCount = 9;

// Three densities for each of the three metres.
extern const RhythmSet kRhythmSets[kRhythmSetCount];

// One drum of a pattern: a GM percussion key and one character per step:
// 'X' accent, 'x' normal, 'o' soft, 'g' ghost, '.' silent.
struct DrumLine {
    uint8_t key = 0;
    const char* steps = nullptr;
};

// A drum style: its groove, the fill that closes a section and the cymbal
// that opens the next (0 for none).
struct DrumPattern {
    DrumStyle style;
    DrumLine groove[4];
    DrumLine fill[4];
    uint8_t crash;
};

constexpr int kDrumPatternCount = 11;

// One pattern for every drum style but None.
extern const DrumPattern kDrumPatterns[kDrumPatternCount];

// Steps of one bar in the metre.
int StepsPerBar(Meter m);
