#pragma once
#include "MusicStyle.h"
#include "Patterns.h"
#include "Synth.h"

#include <cstdint>
#include <vector>

// The composer's working state for one piece, shared by the part writers.

constexpr uint32_t kPpq = 480;
constexpr uint32_t kStepTicks = kPpq / 4;  // one sixteenth

// A note in grid steps, before timing and swing are applied.
struct StepNote {
    int step;  // absolute step from the start of the piece
    int len;   // steps
    int key;
    int vel;
};

// A melody note as a scale degree relative to the tonic (0 = tonic, 7 = the
// octave above), so other parts can follow it.
struct MelodyNote {
    int step, len, degree, bar;
};

struct Piece {
    const TrackStyle& style;
    Rng rng;
    int steps = 16;                // per bar
    int beat = 4;                  // steps per beat
    int bars = 0;
    std::vector<int> chord;        // chord root degree 0-6 per bar
    std::vector<char> section;     // section letter per bar
    std::vector<int> sectionIndex; // which section of the form the bar is in
    std::vector<int> barInSection;
    std::vector<int> occurrence;   // earlier plays of the bar's section letter
    explicit Piece(const TrackStyle& s);
};

// Semitones above the tonic of scale degree d (any integer) in the mode.
int ModeSemitones(Mode mode, int d);
// Key of degree d over the tonic key base, with the raised leading tone on
// the dominant chord where the style asks for it.
int KeyOf(const TrackStyle& s, int base, int d, int chord);
// True when degree d belongs to the chord on root degree chord.
bool InChord(int d, int chord, bool sevenths);
// The chord tone nearest to d (ties go upwards).
int NearestChordTone(int d, int chord, bool sevenths);
// Lowest key at or above low with the pitch class of root.
int Register(int root, int low);
// Key-signature sharps (negative: flats) of the style's key.
int KeySharps(const TrackStyle& s);
// Velocity from a pattern character ('X', 'x', 'o', 'g'); 0 for rests.
int PatternVelocity(char c);

// The lead melody of the whole piece.
std::vector<MelodyNote> ComposeMelody(Piece& p);
// The lead part from the melody.
std::vector<StepNote> WriteLead(Piece& p, const std::vector<MelodyNote>& mel);
// The second voice: thirds under the melody in contrasting sections, a slow
// counter-line in repeats of the first section.
std::vector<StepNote> WriteHarmony(Piece& p, const std::vector<MelodyNote>& mel);
// The chord accompaniment in the style's comping pattern.
std::vector<StepNote> WriteComp(Piece& p);
// Sustained chords.
std::vector<StepNote> WritePad(Piece& p);
// The bass line.
std::vector<StepNote> WriteBass(Piece& p);
// Drums on channel 10 (keys are GM percussion keys).
std::vector<StepNote> WriteDrums(Piece& p);
