#include "Piece.h"

#include <algorithm>
#include <map>

namespace {

constexpr int kLow = -3, kHigh = 10;  // melody range in degrees around the tonic

// Role of each bar of a section: motifs 0-2, then the two cadences.
enum BarRole { Motif1, Motif2, Motif3, HalfCadence, FinalCadence };
const BarRole kPlan[kSectionBars] = {Motif1, Motif2, Motif1, HalfCadence,
                                     Motif1, Motif2, Motif3, FinalCadence};

// A bar-long idea: a rhythm and the scale steps its notes move by.
struct Motif {
    std::vector<int> rhythm;
    std::vector<int> contour;
};

const RhythmSet& SetFor(const TrackStyle& s) {
    for (const RhythmSet& r : kRhythmSets)
        if (r.meter == s.meter && r.density == s.density) return r;
    return kRhythmSets[0];
}

std::vector<int> CellSteps(const RhythmCell& c) {
    std::vector<int> out;
    for (int8_t v : c.steps) {
        if (v == 0) break;
        out.push_back(v);
    }
    return out;
}

// Weighted choice of the next melodic step: mostly by step, sometimes a leap.
int NextStep(Rng& rng, bool first) {
    static const int kFirst[] = {0, 2, -2, 3, -3, 4, 1, -1};
    static const int kInner[] = {1, 1, 1, -1, -1, -1, 2, -2, 0, 3, -3, 1, -1};
    if (first) return kFirst[rng.below(std::size(kFirst))];
    return kInner[rng.below(std::size(kInner))];
}

Motif MakeMotif(Rng& rng, const RhythmCell& cell) {
    Motif m;
    m.rhythm = CellSteps(cell);
    bool first = true;
    for (int len : m.rhythm) {
        if (len < 0) continue;
        m.contour.push_back(NextStep(rng, first));
        first = false;
    }
    return m;
}

// Melody notes of one section, planned once per section letter.
struct SectionTune {
    std::vector<MelodyNote> notes;  // steps relative to the section start
};

// Moves from pos by step, pulled back towards the middle of the range and
// bouncing off its ends.
int Walk(int pos, int step) {
    if ((pos >= 6 && step > 0) || (pos <= 0 && step < 0)) step = -step;
    int t = pos + step;
    if (t < kLow || t > kHigh) t = pos - step;
    return std::clamp(t, kLow, kHigh);
}

// The chord tone nearest to d, looking first in the direction of motion.
int ChordToneToward(int d, int chord, bool sevenths, int dir) {
    const int first = dir < 0 ? -1 : 1;
    for (int r = 0; r < 4; ++r) {
        for (int t : {d + first * r, d - first * r}) {
            if (t >= kLow && t <= kHigh && InChord(t, chord, sevenths)) return t;
        }
    }
    return std::clamp(d, kLow, kHigh);
}

// Nearest degree to pos whose scale position is the chord root.
int NearestRoot(int pos, int chord) {
    for (int r = 0; r < 7; ++r) {
        for (int t : {pos - r, pos + r}) {
            if (t >= kLow && t <= kHigh && ((t - chord) % 7 + 7) % 7 == 0) return t;
        }
    }
    return chord;
}

void PlaceBar(Piece& p, SectionTune& tune, int bar, const std::vector<int>& rhythm,
              const std::vector<int>& contour, BarRole role, int& pos) {
    const int chord = p.chord[bar];
    const bool sev = p.style.sevenths;
    int step = 0;
    size_t k = 0;
    const int sounding = static_cast<int>(std::count_if(rhythm.begin(), rhythm.end(), [](int v) { return v > 0; }));
    int n = 0;
    for (int len : rhythm) {
        if (len < 0) {
            step -= len;
            continue;
        }
        const int move = k < contour.size() ? contour[k++] : NextStep(p.rng, false);
        int d = Walk(pos, move);
        const int dir = d > pos ? 1 : d < pos ? -1 : 0;
        // Chord tones on the main beats, free steps in between.
        const int accent = p.style.meter == Meter::Four ? 2 * p.beat : p.beat;
        const bool strong = step % accent == 0 || len >= p.beat;
        if (strong) {
            d = ChordToneToward(d, chord, sev, dir);
            // Snapping must not swallow the motion the motif asked for.
            if (d == pos && dir != 0) d = ChordToneToward(pos + 2 * dir, chord, sev, dir);
        }
        ++n;
        if (n == sounding && role == FinalCadence) d = NearestRoot(d, chord);
        if (n == sounding && role == HalfCadence) d = ChordToneToward(d, chord, false, dir);
        tune.notes.push_back({step + p.barInSection[bar] * p.steps, len, d, bar});
        pos = d;
        step += len;
    }
}

SectionTune MakeSectionTune(Piece& p, int firstBar) {
    const RhythmSet& set = SetFor(p.style);
    Motif motifs[3];
    for (Motif& m : motifs) m = MakeMotif(p.rng, set.motifs[p.rng.below(6)]);
    SectionTune tune;
    int pos = NearestChordTone(p.rng.below(3) * 2, p.chord[firstBar], false);
    for (int b = 0; b < kSectionBars; ++b) {
        const BarRole role = kPlan[b];
        const int bar = firstBar + b;
        if (role == HalfCadence || role == FinalCadence) {
            const std::vector<int> r = CellSteps(set.cadences[role == FinalCadence ? 1 : 0]);
            std::vector<int> c;
            for (size_t i = 0; i < r.size(); ++i) c.push_back(i == 0 || p.rng.below(2) ? -1 : 1);
            PlaceBar(p, tune, bar, r, c, role, pos);
        } else {
            const Motif& m = motifs[role - Motif1];
            PlaceBar(p, tune, bar, m.rhythm, m.contour, role, pos);
        }
    }
    return tune;
}

}  // namespace

std::vector<MelodyNote> ComposeMelody(Piece& p) {
    std::map<char, SectionTune> tunes;
    std::vector<MelodyNote> out;
    for (int bar = 0; bar < p.bars; bar += kSectionBars) {
        const char letter = p.section[bar];
        if (!tunes.count(letter)) tunes.emplace(letter, MakeSectionTune(p, bar));
        // A section that comes back keeps its tune, so the form is heard.
        for (MelodyNote n : tunes.at(letter).notes) {
            n.bar = bar + (n.bar % kSectionBars);
            n.step += bar * p.steps;
            out.push_back(n);
        }
    }
    return out;
}

std::vector<StepNote> WriteLead(Piece& p, const std::vector<MelodyNote>& mel) {
    std::vector<StepNote> out;
    for (const MelodyNote& n : mel) {
        const int inBar = n.step % p.steps;
        int vel = inBar == 0 ? 100 : inBar % p.beat == 0 ? 90 : 80;
        vel += static_cast<int>(p.rng.below(9)) - 4;
        out.push_back({n.step, n.len, KeyOf(p.style, p.style.root, n.degree, p.chord[n.bar]), vel});
    }
    return out;
}

std::vector<StepNote> WriteHarmony(Piece& p, const std::vector<MelodyNote>& mel) {
    std::vector<StepNote> out;
    const bool sev = p.style.sevenths;
    for (const MelodyNote& n : mel) {
        if (p.section[n.bar] == 'A') continue;
        int d = n.degree - 2;
        if (n.step % p.beat == 0 && !InChord(d, p.chord[n.bar], sev)) d = NearestChordTone(d - 1, p.chord[n.bar], sev);
        out.push_back({n.step, n.len, KeyOf(p.style, p.style.root, d, p.chord[n.bar]), 72});
    }
    // In repeats of the first section a slow line moves between chord tones.
    const int span = p.style.meter == Meter::Four ? 8 : p.steps;
    int d = -3;
    for (int bar = 0; bar < p.bars; ++bar) {
        if (p.section[bar] != 'A' || p.occurrence[bar] == 0) continue;
        for (int s = 0; s < p.steps; s += span) {
            d = NearestChordTone(d + static_cast<int>(p.rng.below(3)) - 1, p.chord[bar], false);
            d = std::clamp(d, -7, 2);
            out.push_back({bar * p.steps + s, span, KeyOf(p.style, p.style.root, d, p.chord[bar]), 68});
        }
    }
    return out;
}
