#include "Compose.h"

#include "Midi.h"
#include "Piece.h"

#include <algorithm>
#include <cstring>

namespace {

// Channels count from 0 here, so this is MIDI channel 10, the percussion channel of General MIDI.
constexpr uint8_t kDrumChannel = 9;

// Moves off-beat eighths later by the style's swing, keeping beats fixed.
uint32_t Swing(uint32_t tick, int swing) {
    if (swing == 0) return tick;
    // The first half of each beat is stretched by s and the second half squeezed by the same
    // amount, so the beat keeps its length. At swing 50 the off-beat moves from one half to three
    // quarters of the beat. Positions between are scaled in proportion, which keeps notes in
    // order.
    const uint32_t half = kPpq / 2, s = half * swing / 100;
    const uint32_t base = tick - tick % kPpq, pos = tick % kPpq;
    if (pos < half) return base + pos * (half + s) / half;
    return base + half + s + (pos - half) * (half - s) / half;
}

MidiTrack PartTrack(const char* name, uint8_t channel, const PartSound& sound, int level) {
    MidiTrack t;
    t.name(0, name);
    if (channel != kDrumChannel) t.program(0, channel, sound.program);
    // level is a percentage of the part's own volume, capped at the MIDI limit: volume 100 at
    // level 150 gives 127, not 150.
    t.control(0, channel, 7, static_cast<uint8_t>(std::min(127, sound.volume * level / 100)));
    t.control(0, channel, 10, static_cast<uint8_t>(std::clamp(64 + sound.pan, 0, 127)));
    t.control(0, channel, 91, sound.reverb);
    return t;
}

// Notes are held a little short of their length so repeated keys articulate.
void AddNotes(MidiTrack& t, uint8_t channel, const std::vector<StepNote>& notes, int swing, bool drums) {
    for (const StepNote& n : notes) {
        // Start and end are both swung, so a note still ends where its neighbour begins; swinging
        // the start alone would open gaps or overlaps.
        const uint32_t from = Swing(n.step * kStepTicks, swing);
        const uint32_t to = Swing((n.step + n.len) * kStepTicks, swing);
        uint32_t dur = to - from;
        // Drum hits last at most half a step. Other notes lose an eighth of their length, but no
        // more than 40 ticks: 80 becomes 70 and 400 becomes 360.
        dur = drums ? std::min<uint32_t>(dur, kStepTicks / 2) : dur - std::min<uint32_t>(dur / 8, 40);
        // The lower bound for velocity is 1 because MidiTrack::note drops notes of velocity 0.
        const int key = std::clamp(n.key, 0, 127), vel = std::clamp(n.vel, 1, 127);
        t.note(from, dur, channel, static_cast<uint8_t>(key), static_cast<uint8_t>(vel));
    }
}

MidiTrack Conductor(const Piece& p) {
    const TrackStyle& s = p.style;
    MidiTrack t;
    t.name(0, s.title);
    const std::string credit = "Mirelode";
    t.meta(0, 0x01, Bytes(credit.begin(), credit.end()));
    // The denominator is given as a power of two, so 6 and 3 mean 6/8.
    if (s.meter == Meter::Four) t.timeSignature(0, 4, 2);
    else if (s.meter == Meter::Three) t.timeSignature(0, 3, 2);
    else t.timeSignature(0, 6, 3);
    t.keySignature(0, static_cast<int8_t>(KeySharps(s)), s.mode == Mode::Minor);
    t.tempo(0, s.bpm);
    return t;
}

bool DrumLinesFit(const DrumLine* lines, int steps) {
    // Lengths must match exactly: DrumLines stops at the end of a short string and cuts a long one
    // at the bar.
    for (int i = 0; i < 4 && lines[i].steps; ++i)
        if (static_cast<int>(std::strlen(lines[i].steps)) != steps) return false;
    return true;
}

}  // namespace

std::string CheckStyle(const TrackStyle& s) {
    const std::string name = s.title ? s.title : "(untitled)";
    if (!s.form || !*s.form) return name + ": empty form";
    for (const char* f = s.form; *f; ++f) {
        if (*f < 'A' || *f > 'C') return name + ": form letter must be A, B or C";
        // The letter was checked just above, so the index stays within 0 to 2.
        const char* prog = s.chords[*f - 'A'];
        if (!prog || std::strlen(prog) != kSectionBars) return name + ": section " + *f + " needs 8 chords";
        for (const char* c = prog; *c; ++c)
            if (*c < '1' || *c > '7') return name + ": chords are degrees 1 to 7";
    }
    if (s.density > 2) return name + ": density above 2";
    if (s.bpm < 40 || s.bpm > 240) return name + ": tempo out of range";
    if (s.root < 48 || s.root > 88) return name + ": melody tonic out of range";
    if (s.swing > 50) return name + ": swing above 50";
    if (s.level == 0 || s.level > 200) return name + ": level out of range";
    if (s.lead.program == kNoProgram || s.bass.program == kNoProgram) return name + ": lead and bass are needed";
    const int steps = StepsPerBar(s.meter);
    // A drum style missing from the table passes this check and simply plays no drums.
    for (const DrumPattern& d : kDrumPatterns) {
        if (d.style == s.drums && !(DrumLinesFit(d.groove, steps) && DrumLinesFit(d.fill, steps)))
            return name + ": drum pattern does not fit the metre";
    }
    return "";
}

Bytes ComposeTrack(const TrackStyle& s) {
    Piece p(s);
    // Comes first because the lead and harmony are derived from it, and it takes the first random
    // draws.
    const std::vector<MelodyNote> melody = ComposeMelody(p);
    std::vector<MidiTrack> tracks{Conductor(p)};
    struct Part {
        const char* name;
        uint8_t channel;
        const PartSound& sound;
        std::vector<StepNote> notes;
    };
    // Every part is written even when unused, so changing the band of a
    // piece does not change the notes of the others.
    Part parts[] = {
        {"Lead", 0, s.lead, WriteLead(p, melody)},
        {"Harmony", 1, s.harmony, WriteHarmony(p, melody)},
        {"Chords", 2, s.comp, WriteComp(p)},
        {"Pad", 3, s.pad, WritePad(p)},
        {"Bass", 4, s.bass, WriteBass(p)},
    };
    // The braced list above is evaluated from top to bottom, so reordering its entries would
    // change which random numbers each part gets.
    for (Part& part : parts) {
        if (part.sound.program == kNoProgram) continue;
        MidiTrack t = PartTrack(part.name, part.channel, part.sound, s.level);
        AddNotes(t, part.channel, part.notes, s.swing, false);
        tracks.push_back(std::move(t));
    }
    // Drawn after the other parts, so a change of drum pattern leaves their notes alone.
    const std::vector<StepNote> drums = WriteDrums(p);
    if (!drums.empty()) {
        MidiTrack t = PartTrack("Drums", kDrumChannel, PartSound{0, 100, 0, 40}, s.level);
        AddNotes(t, kDrumChannel, drums, s.swing, true);
        tracks.push_back(std::move(t));
    }
    // The shared end is a whole number of bars; notes that ring past it are cut there by encode().
    const uint32_t end = static_cast<uint32_t>(p.bars * p.steps) * kStepTicks;
    return MakeMidiFile(1, kPpq, tracks, end);
}

Bytes SilentTrack() {
    MidiTrack t;
    t.name(0, "Silence");
    t.tempo(0, 120);
    t.program(0, 0, 0);
    t.control(0, 0, 7, 0);
    // One inaudible note: some players refuse a file without any. Its sound
    // is cut off with it, or the synthesiser plays its release tail (seconds
    // for a piano) and the transit lasts that long.
    t.note(0, kPpq / 4, 0, 60, 1);
    // Controller 120 is All Sound Off. It falls on the tick of the note-off, which encode() sorts
    // ahead of it.
    t.control(kPpq / 4, 0, 120, 0);
    // A beat at 120 bpm lasts half a second, so half a beat gives the quarter second.
    return MakeMidiFile(0, kPpq, {t}, kPpq / 2);
}
