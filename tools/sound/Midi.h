#pragma once
#include "Bytes.h"

#include <cstdint>
#include <string>
#include <vector>

// Standard MIDI File writer: tracks collect events at absolute ticks and are
// encoded with delta times when the file is made.

// Appends v as a MIDI variable-length quantity.
void PutVarLen(Bytes& out, uint32_t v);

// One track chunk under construction.
class MidiTrack {
public:
    // Meta event of the given type (0x01 text, 0x03 name, 0x51 tempo, ...).
    void meta(uint32_t tick, uint8_t type, const Bytes& payload);
    // Track name meta event.
    void name(uint32_t tick, const std::string& text);
    // Tempo in beats per minute (quarter notes).
    void tempo(uint32_t tick, uint32_t bpm);
    // Time signature num / 2^denomPower.
    void timeSignature(uint32_t tick, uint8_t num, uint8_t denomPower);
    // Key signature: sharps (negative for flats), minor flag.
    void keySignature(uint32_t tick, int8_t sharps, bool minor);
    // Program change.
    void program(uint32_t tick, uint8_t channel, uint8_t prog);
    // Control change.
    void control(uint32_t tick, uint8_t channel, uint8_t cc, uint8_t value);
    // A note of dur ticks; overlapping notes of one key are shortened when encoded.
    void note(uint32_t tick, uint32_t dur, uint8_t channel, uint8_t key, uint8_t vel);
    // The MTrk chunk: events in time order, note-offs before other events at
    // the same tick, note-ons last, then end-of-track at endTick.
    Bytes encode(uint32_t endTick) const;

private:
    struct Event {
        uint32_t tick;
        uint8_t rank;  // 0 note-off, 1 meta and controls, 2 note-on
        uint32_t seq;
        Bytes data;
    };
    struct Note {
        uint32_t tick, dur;
        uint8_t channel, key, vel;
    };
    void add(uint32_t tick, uint8_t rank, Bytes data);
    std::vector<Event> events;
    std::vector<Note> notes;
};

// A whole file: MThd with format, track count and ticks per quarter, then the
// tracks, each ending at endTick.
Bytes MakeMidiFile(uint16_t format, uint16_t ppq, const std::vector<MidiTrack>& tracks, uint32_t endTick);
