/*
 * Expands a style's form and chord strings into per-bar tables and supplies the scale arithmetic
 * that turns degrees into MIDI keys. Degrees count from 0 at the tonic and may run below 0 or past
 * 6, each seven making an octave. The mode tables are indexed by the numeric value of Mode, so
 * their rows must stay in the order of that enum.
 */
#include "Piece.h"

#include <cstring>

namespace {

const int kModeSteps[4][7] = {
    {0, 2, 4, 5, 7, 9, 11},   // major
    {0, 2, 3, 5, 7, 8, 10},   // natural minor
    {0, 2, 3, 5, 7, 9, 10},   // dorian
    {0, 2, 4, 5, 7, 9, 10},   // mixolydian
};

// Semitones from the mode's tonic down to its relative major's tonic.
const int kModeToMajor[4] = {0, 9, 2, 7};

// C++ division rounds towards zero, which would put degrees below the tonic in the wrong octave.
// Here -1 over 7 gives -1, with Mod 6.
int FloorDiv(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }
int Mod(int a, int b) { return a - FloorDiv(a, b) * b; }

}  // namespace

Piece::Piece(const TrackStyle& s) : style(s), rng(s.seed) {
    steps = StepsPerBar(s.meter);
    beat = s.meter == Meter::SixEight ? 6 : 4;
    const int sections = static_cast<int>(std::strlen(s.form));
    for (int i = 0; i < sections; ++i) {
        const char letter = s.form[i];
        const char* prog = s.chords[letter - 'A'];
        // Counts earlier sections with the same letter: the form ABA gives 0, 0, 1.
        int seen = 0;
        for (int j = 0; j < i; ++j) seen += s.form[j] == letter;
        for (int b = 0; b < kSectionBars; ++b) {
            chord.push_back(prog[b] - '1');
            section.push_back(letter);
            sectionIndex.push_back(i);
            barInSection.push_back(b);
            occurrence.push_back(seen);
        }
    }
    bars = static_cast<int>(chord.size());
}

int ModeSemitones(Mode mode, int d) {
    const int m = static_cast<int>(mode);
    // In major, degree -1 is -12 + 11, one semitone below the tonic.
    return 12 * FloorDiv(d, 7) + kModeSteps[m][Mod(d, 7)];
}

int KeyOf(const TrackStyle& s, int base, int d, int chord) {
    int key = base + ModeSemitones(s.mode, d);
    // Only over the chord on the fifth degree: in natural minor its third rises from 10 to 11
    // semitones, making the chord major.
    if (s.raiseLeading && chord == 4 && Mod(d, 7) == 6) key += 1;
    return key;
}

bool InChord(int d, int chord, bool sevenths) {
    const int rel = Mod(d - chord, 7);
    return rel == 0 || rel == 2 || rel == 4 || (sevenths && rel == 6);
}

int NearestChordTone(int d, int chord, bool sevenths) {
    for (int r = 0; r < 4; ++r) {
        // Upwards is tried first, so ties go up: degree 1 over chord 0 becomes 2, not 0.
        if (InChord(d + r, chord, sevenths)) return d + r;
        if (InChord(d - r, chord, sevenths)) return d - r;
    }
    return d;
}

// Lowest key from low upwards with the root's pitch class: 60 with low 33 gives 36.
int Register(int root, int low) { return low + Mod(root - low, 12); }

int KeySharps(const TrackStyle& s) {
    static const int kSharps[12] = {0, -5, 2, -3, 4, -1, 6, 1, -4, 3, -2, 5};
    // Looked up by the relative major, negative for flats. A natural minor root of 69 less 9 is
    // 60, entry 0, no sharps.
    return kSharps[Mod(s.root - kModeToMajor[static_cast<int>(s.mode)], 12)];
}

int PatternVelocity(char c) {
    switch (c) {
    case 'X': return 115;
    case 'x': return 95;
    case 'o': return 70;
    case 'g': return 45;
    default: return 0;
    }
}
