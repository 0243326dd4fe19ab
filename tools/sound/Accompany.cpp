/*
 * Turns the bar-by-bar chords of a Piece into notes for chords, pad, bass and drums. Each writer
 * walks the bars in order, picks a pattern from the style and appends notes whose steps count from
 * the start of the piece. Harmony parts fold their keys into a fixed register, so the parts stay
 * in their own range whatever the tonic. The walking bass and the drums draw from the shared
 * p.rng, so the order in which the writers are called is part of the result.
 */
#include "Piece.h"

#include <algorithm>

namespace {

// Keys of the bar's chord folded into one octave from low, lowest first.
std::vector<int> Voicing(const Piece& p, int bar, int low) {
    // Chord degrees are zero-based. Thirds are stacked as c, c+2, c+4 and folded into low to
    // low+11. With a major tonic of 60 and low 55, the chord on degree 4 gives 67, 71, 74, which
    // fold to 55, 59, 62.
    const int c = p.chord[bar];
    const int base = Register(p.style.root, low);
    std::vector<int> keys;
    const int tones = p.style.sevenths ? 4 : 3;
    for (int i = 0; i < tones; ++i) {
        int k = KeyOf(p.style, base, c + 2 * i, c);
        while (k >= low + 12) k -= 12;
        while (k < low) k += 12;
        keys.push_back(k);
    }
    // Folding can break the order: in that same key the chord on degree 3 comes out as 65, 57, 60.
    // Arpeggio picks keys by index and takes the first as the lowest, so they must be sorted.
    std::sort(keys.begin(), keys.end());
    return keys;
}

void Chord(std::vector<StepNote>& out, const std::vector<int>& keys, int step, int len, int vel) {
    for (int k : keys) out.push_back({step, len, k, vel});
}

// The first step of a bar gets strong, other beats the mean, the rest weak: 78 and 62 give 70 on
// the inner beats. Works for steps counted from the bar or from the piece.
int BarVelocity(const Piece& p, int step, int strong, int weak) {
    return step % p.steps == 0 ? strong : step % p.beat == 0 ? (strong + weak) / 2 : weak;
}

// Arpeggio through the chord and its octave in notes of len steps.
void Arpeggio(Piece& p, std::vector<StepNote>& out, int bar, int len, const int* order, int orderLen) {
    std::vector<int> keys = Voicing(p, bar, 55);
    // A triad now has four keys, so index 3 in the orders is the octave. With sevenths there are
    // five and index 3 is the seventh.
    keys.push_back(keys[0] + 12);
    const int start = bar * p.steps;
    for (int s = 0, i = 0; s < p.steps; s += len, ++i) {
        const int k = keys[order[i % orderLen] % keys.size()];
        // Each note lasts twice the spacing, so it rings on under the next one.
        out.push_back({start + s, len * 2, k, BarVelocity(p, s, 78, 62)});
    }
}

void CompBar(Piece& p, std::vector<StepNote>& out, int bar) {
    const int start = bar * p.steps;
    const std::vector<int> v = Voicing(p, bar, 55);
    static const int kUpDown[] = {0, 1, 2, 3, 2, 1};
    static const int kRolling[] = {0, 2, 1, 3};
    switch (p.style.compStyle) {
    case CompStyle::Pad: Chord(out, v, start, p.steps, 64); break;
    case CompStyle::Arp8: Arpeggio(p, out, bar, 2, kUpDown, 6); break;
    case CompStyle::Arp16: Arpeggio(p, out, bar, 1, kRolling, 4); break;
    case CompStyle::Waltz:
        for (int s : {4, 8}) Chord(out, v, start + s, 3, 66);
        break;
    case CompStyle::Offbeat:
        for (int s = 2; s < p.steps; s += 4) Chord(out, v, start + s, 2, 68);
        break;
    case CompStyle::Bossa:
        for (int s : {0, 3, 6, 10, 13}) Chord(out, v, start + s, 2, s == 0 ? 70 : 62);
        break;
    case CompStyle::Jig:
        for (int s : {2, 4, 8, 10}) Chord(out, v, start + s, 2, 64);
        break;
    case CompStyle::Strum:
        // One step short of the beat, which leaves a gap before the next strum.
        for (int s = 0; s < p.steps; s += p.beat) Chord(out, v, start + s, p.beat - 1, BarVelocity(p, s, 76, 62));
        break;
    case CompStyle::Power: {
        // Root, fifth and octave are fixed semitone distances from r, not scale degrees, so the
        // fifth stays perfect on a chord whose scale fifth is diminished.
        const int r = KeyOf(p.style, Register(p.style.root, 40), p.chord[bar], p.chord[bar]);
        for (int s = 0; s < p.steps; s += 2) Chord(out, {r, r + 7, r + 12}, start + s, 2, BarVelocity(p, s, 92, 74));
        break;
    }
    case CompStyle::March:
        for (int s = p.beat; s < p.steps; s += 2 * p.beat) Chord(out, v, start + s, 2, 70);
        break;
    }
}

// Key of the bass on degree d of the bar's chord (0 root, 4 fifth, 7 octave).
int BassKey(const Piece& p, int bar, int d) {
    const int c = p.chord[bar];
    // Folding to at most 52 can cancel the octave asked for by d = 7. With a major tonic of 60 the
    // base is 36; over chord degree 4 the octave is 55 and folds to 43, the same key as the root.
    int k = KeyOf(p.style, Register(p.style.root, 33), c + d, c);
    while (k > 52) k -= 12;
    return k;
}

// The key an octave lower unless that leaves the bass range.
int Lower(int k) { return k - 12 >= 28 ? k - 12 : k; }

// Walking bass: root, chord tones, then a step into the next bar's root.
void WalkBar(Piece& p, std::vector<StepNote>& out, int bar) {
    const int start = bar * p.steps;
    // After the last bar the line heads for bar 0, so the end of the piece leads back into its
    // start.
    const int next = bar + 1 < p.bars ? bar + 1 : 0;
    const int target = BassKey(p, next, 0);
    // Chooses the third or the fifth of the chord for the second beat.
    const int second = p.rng.below(2) ? 2 : 4;
    out.push_back({start, 4, BassKey(p, bar, 0), 92});
    out.push_back({start + 4, 4, BassKey(p, bar, second), 78});
    out.push_back({start + 8, 4, BassKey(p, bar, p.rng.below(2) ? 4 : 7), 84});
    // Approaches the next root from a semitone above or below, outside the scale if need be: a
    // target of 43 is reached from 42 or 44.
    out.push_back({start + 12, 4, target + (p.rng.below(2) ? 1 : -1), 76});
}

void BassBar(Piece& p, std::vector<StepNote>& out, int bar) {
    const int start = bar * p.steps;
    const int root = BassKey(p, bar, 0), fifth = BassKey(p, bar, 4);
    switch (p.style.bassStyle) {
    case BassStyle::Whole: out.push_back({start, p.steps, root, 88}); break;
    case BassStyle::Halves:
        out.push_back({start, 8, root, 92});
        // The second note takes what is left of the bar, so a 12-step bar gives it 4 steps.
        out.push_back({start + 8, p.steps - 8, fifth, 80});
        break;
    case BassStyle::Eighths:
        for (int s = 0; s < p.steps; s += 2) {
            // The last two eighths of a 16-step bar climb through the fifth to the octave.
            const int k = s == 14 ? root + 12 : s == 12 ? fifth : root;
            out.push_back({start + s, 2, k, BarVelocity(p, s, 100, 82)});
        }
        break;
    case BassStyle::Walk: WalkBar(p, out, bar); break;
    // Root and low fifth alternate by bar. A fifth of 50 drops to 38, while one of 38 stays, as 26
    // is below the limit of 28.
    case BassStyle::Waltz: out.push_back({start, 4, bar % 2 ? Lower(fifth) : root, 92}); break;
    case BassStyle::Bossa:
        out.push_back({start, 6, root, 90});
        out.push_back({start + 6, 2, fifth, 72});
        out.push_back({start + 8, 6, fifth, 84});
        out.push_back({start + 14, 2, root, 72});
        break;
    case BassStyle::Jig:
        out.push_back({start, 4, root, 92});
        out.push_back({start + 6, 4, fifth, 80});
        break;
    case BassStyle::March:
        out.push_back({start, 3, root, 96});
        out.push_back({start + 8, 3, bar % 2 ? Lower(fifth) : fifth, 88});
        break;
    }
}

// The first section of the form is the quiet opening: no pad, light drums.
bool Opening(const Piece& p, int bar) { return p.sectionIndex[bar] == 0; }

const DrumPattern* PatternFor(DrumStyle s) {
    for (const DrumPattern& d : kDrumPatterns)
        if (d.style == s) return &d;
    return nullptr;
}

void DrumLines(Piece& p, std::vector<StepNote>& out, int bar, const DrumLine* lines, bool onlyLast, int scale) {
    // A pattern holds up to four lines, ended early by null steps. The index of the last used line
    // is needed because onlyLast plays that line alone.
    int last = 0;
    while (last < 3 && lines[last + 1].steps) ++last;
    for (int l = onlyLast ? last : 0; l <= last; ++l) {
        const DrumLine& line = lines[l];
        for (int s = 0; s < p.steps && line.steps[s]; ++s) {
            const int v = PatternVelocity(line.steps[s]);
            if (v == 0) continue;
            // Adds a random -3 to 3 before scaling. A hit of 95 at scale 70 lands between 64 and
            // 68. Rests skip this line and so use up no random number.
            const int vel = (v + static_cast<int>(p.rng.below(7)) - 3) * scale / 100;
            out.push_back({bar * p.steps + s, 1, line.key, vel});
        }
    }
}

}  // namespace

std::vector<StepNote> WriteComp(Piece& p) {
    std::vector<StepNote> out;
    for (int bar = 0; bar < p.bars; ++bar) CompBar(p, out, bar);
    return out;
}

std::vector<StepNote> WritePad(Piece& p) {
    std::vector<StepNote> out;
    // Voiced from 52, a little under the comping chords, which start at 55.
    for (int bar = 0; bar < p.bars; ++bar)
        if (!Opening(p, bar)) Chord(out, Voicing(p, bar, 52), bar * p.steps, p.steps, 58);
    return out;
}

std::vector<StepNote> WriteBass(Piece& p) {
    std::vector<StepNote> out;
    for (int bar = 0; bar < p.bars; ++bar) BassBar(p, out, bar);
    return out;
}

std::vector<StepNote> WriteDrums(Piece& p) {
    std::vector<StepNote> out;
    const DrumPattern* d = PatternFor(p.style.drums);
    // A drum style without a pattern gives no notes, and ComposeTrack then leaves the drum track
    // out.
    if (!d) return out;
    for (int bar = 0; bar < p.bars; ++bar) {
        // The last bar of a section plays the fill with all its lines at full scale, even in the
        // quiet opening.
        const bool fill = p.barInSection[bar] == kSectionBars - 1;
        if (fill) DrumLines(p, out, bar, d->fill, false, 100);
        else DrumLines(p, out, bar, d->groove, Opening(p, bar), Opening(p, bar) ? 70 : 100);
        // Added on top of the groove to mark a new section; bar 0 has no section before it, so it
        // gets none.
        if (d->crash && p.barInSection[bar] == 0 && bar > 0) out.push_back({bar * p.steps, 4, d->crash, 100});
    }
    return out;
}
