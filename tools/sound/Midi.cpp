/*
 * Collects timed events and notes and encodes them as a Standard MIDI File. Calls may come in any
 * tick order, because encode() sorts before it writes delta times. Notes are kept as start and
 * length until then, so that overlaps on one key can be trimmed before they become on and off
 * events. MakeMidiFile puts the header first and encodes all tracks to the same end tick.
 */
#include "Midi.h"

#include <algorithm>
#include <tuple>

void PutVarLen(Bytes& out, uint32_t v) {
    // 32 bits in groups of 7 need at most 5 bytes.
    uint8_t buf[5];
    int n = 0;
    // Groups are gathered lowest first and written out in reverse, with the top bit set on all but
    // the last byte written. 200 becomes 0x81 0x48.
    buf[n++] = v & 0x7F;
    while (v >>= 7) buf[n++] = 0x80 | (v & 0x7F);
    while (n) out.push_back(buf[--n]);
}

void MidiTrack::add(uint32_t tick, uint8_t rank, Bytes data) {
    // rank settles events on the same tick: note-offs 0, settings and meta events 1, note-ons 2.
    // The running number then keeps the order of insertion.
    events.push_back({tick, rank, static_cast<uint32_t>(events.size()), std::move(data)});
}

void MidiTrack::meta(uint32_t tick, uint8_t type, const Bytes& payload) {
    Bytes d{0xFF, type};
    PutVarLen(d, static_cast<uint32_t>(payload.size()));
    d.insert(d.end(), payload.begin(), payload.end());
    add(tick, 1, std::move(d));
}

void MidiTrack::name(uint32_t tick, const std::string& text) {
    meta(tick, 0x03, Bytes(text.begin(), text.end()));
}

void MidiTrack::tempo(uint32_t tick, uint32_t bpm) {
    // Microseconds per quarter note, stored in three bytes: 120 bpm gives 500000. A bpm of 0 is
    // taken as 120, which avoids dividing by zero.
    const uint32_t us = 60000000u / (bpm ? bpm : 120);
    meta(tick, 0x51, Bytes{uint8_t(us >> 16), uint8_t(us >> 8), uint8_t(us)});
}

void MidiTrack::timeSignature(uint32_t tick, uint8_t num, uint8_t denomPower) {
    // 24 MIDI clocks per metronome click and 8 thirty-second notes per quarter, the usual values.
    meta(tick, 0x58, Bytes{num, denomPower, 24, 8});
}

void MidiTrack::keySignature(uint32_t tick, int8_t sharps, bool minor) {
    meta(tick, 0x59, Bytes{static_cast<uint8_t>(sharps), uint8_t(minor ? 1 : 0)});
}

void MidiTrack::program(uint32_t tick, uint8_t channel, uint8_t prog) {
    add(tick, 1, Bytes{uint8_t(0xC0 | (channel & 15)), uint8_t(prog & 0x7F)});
}

void MidiTrack::control(uint32_t tick, uint8_t channel, uint8_t cc, uint8_t value) {
    add(tick, 1, Bytes{uint8_t(0xB0 | (channel & 15)), uint8_t(cc & 0x7F), uint8_t(value & 0x7F)});
}

void MidiTrack::note(uint32_t tick, uint32_t dur, uint8_t channel, uint8_t key, uint8_t vel) {
    // In MIDI a note-on with velocity 0 acts as a note-off, so such notes are dropped.
    if (dur == 0 || vel == 0) return;
    notes.push_back({tick, dur, uint8_t(channel & 15), uint8_t(key & 0x7F), uint8_t(std::min<int>(vel, 127))});
}

Bytes MidiTrack::encode(uint32_t endTick) const {
    // A note that is still sounding when the same key starts again would have
    // its note-off cut the new one short, so trim it to the next start.
    std::vector<Note> ns = notes;
    // Grouping by channel and key puts the next strike of a key right behind the current one, so
    // comparing neighbours is enough.
    std::stable_sort(ns.begin(), ns.end(), [](const Note& a, const Note& b) {
        return std::tie(a.channel, a.key, a.tick) < std::tie(b.channel, b.key, b.tick);
    });
    // Works on a copy, so encoding leaves the track unchanged and can be repeated.
    MidiTrack all = *this;
    for (size_t i = 0; i < ns.size(); ++i) {
        Note n = ns[i];
        if (i + 1 < ns.size() && ns[i + 1].channel == n.channel && ns[i + 1].key == n.key) {
            // The sort is stable, so of several equal starts the one added last survives.
            if (ns[i + 1].tick == n.tick) continue;  // same key struck twice at once: keep one
            n.dur = std::min(n.dur, ns[i + 1].tick - n.tick);
        }
        // Notes are cut at endTick, and one starting there or later is dropped, so no key is left
        // sounding.
        const uint32_t off = std::min(n.tick + n.dur, endTick);
        if (n.tick >= off) continue;
        all.add(n.tick, 2, Bytes{uint8_t(0x90 | n.channel), n.key, n.vel});
        all.add(off, 0, Bytes{uint8_t(0x80 | n.channel), n.key, 64});
    }
    std::vector<Event> ev = std::move(all.events);
    std::stable_sort(ev.begin(), ev.end(), [](const Event& a, const Event& b) {
        return std::tie(a.tick, a.rank, a.seq) < std::tie(b.tick, b.rank, b.seq);
    });
    Bytes body;
    uint32_t now = 0;
    for (const Event& e : ev) {
        if (e.tick > endTick) continue;
        // Each time is the distance from the last event written, so now must move only with events
        // that are kept.
        PutVarLen(body, e.tick - now);
        now = e.tick;
        body.insert(body.end(), e.data.begin(), e.data.end());
    }
    // The end marker is placed at endTick even if the last event came earlier, which gives all
    // tracks the same length.
    PutVarLen(body, endTick - now);
    body.insert(body.end(), {0xFF, 0x2F, 0x00});
    Bytes out;
    PutTag(out, "MTrk");
    // The chunk length precedes the data, hence the separate body that is finished first.
    PutBE32(out, static_cast<uint32_t>(body.size()));
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

Bytes MakeMidiFile(uint16_t format, uint16_t ppq, const std::vector<MidiTrack>& tracks, uint32_t endTick) {
    Bytes out;
    PutTag(out, "MThd");
    // Size of the header data: three 16-bit values.
    PutBE32(out, 6);
    PutBE16(out, format);
    PutBE16(out, static_cast<uint32_t>(tracks.size()));
    PutBE16(out, ppq);
    for (const MidiTrack& t : tracks) {
        const Bytes chunk = t.encode(endTick);
        out.insert(out.end(), chunk.begin(), chunk.end());
    }
    return out;
}
