/*
 * Parses WAVE and MIDI files held in memory and stops at the first rule they break, returning the
 * reason as text in the result's error. Both parsers walk the chunks with a byte offset and check
 * each length against the file before reading. For MIDI, each track is parsed with fresh state,
 * while notes, volumes and tempo changes gather across the tracks. The playing time is worked out
 * last, because it needs the tempo changes and the latest end of all tracks. An empty error string
 * means success throughout.
 */
#include "MediaFormats.h"

#include <algorithm>
#include <map>

namespace {

// Low byte first: 10 27 gives 0x2710, or 10000. There is no bounds check, so the caller must know
// that at + n lies inside b, and n may be at most 4.
uint32_t LE(const std::string& b, size_t at, int n) {
    uint32_t v = 0;
    for (int i = n - 1; i >= 0; --i) v = (v << 8) | uint8_t(b[at + i]);
    return v;
}

// High byte first: 07 A1 20 gives 500000. The caller checks the bounds, as for LE.
uint32_t BE(const std::string& b, size_t at, int n) {
    uint32_t v = 0;
    for (int i = 0; i < n; ++i) v = (v << 8) | uint8_t(b[at + i]);
    return v;
}

// Reads one variable-length quantity; false when it runs off the end.
bool VarLen(const std::string& b, size_t& at, size_t end, uint32_t& v) {
    v = 0;
    // Seven bits come from each byte, and a clear top bit ends the number: 81 48 gives 1 * 128 +
    // 72 = 200. A fourth byte that still has its top bit set is an error, so v stays below 2^28.
    for (int i = 0; i < 4; ++i) {
        if (at >= end) return false;
        const uint8_t c = uint8_t(b[at++]);
        v = (v << 7) | (c & 0x7F);
        if (!(c & 0x80)) return true;
    }
    return false;
}

// Lives for one track only, so neither running status nor open notes carry over to the next.
struct TrackState {
    uint32_t tick = 0;
    uint8_t status = 0;
    bool ended = false;
    // Holds indexes into info.notes, not pointers, because that vector moves its elements as it
    // grows.
    std::map<int, std::vector<size_t>> open;  // channel * 128 + key -> notes started
};

// Expects t.status to be set and at to stand on the first data byte. On success at is just past
// the event.
std::string ChannelEvent(const std::string& b, size_t& at, size_t end, TrackState& t, MidiInfo& info) {
    const uint8_t kind = t.status & 0xF0, ch = t.status & 15;
    // Program change and channel pressure carry one data byte, the other channel messages two.
    const int count = kind == 0xC0 || kind == 0xD0 ? 1 : 2;
    if (at + count > end) return "event runs past the chunk";
    uint8_t d[2] = {0, 0};
    for (int i = 0; i < count; ++i) {
        d[i] = uint8_t(b[at++]);
        if (d[i] & 0x80) return "data byte with the top bit set";
    }
    const int slot = ch * 128 + d[0];
    // A note-on with velocity 0 fails this test and falls through to the branch below, where it
    // counts as a note-off.
    if (kind == 0x90 && d[1] > 0) {
        t.open[slot].push_back(info.notes.size());
        info.notes.push_back({t.tick, t.tick, ch, d[0], d[1]});
    } else if (kind == 0x80 || kind == 0x90) {
        auto& started = t.open[slot];
        if (started.empty()) return "note-off without a note-on";
        // The oldest open note on the key ends first. With starts at 0 and 10 and ends at 20 and
        // 30, the notes last 0 to 20 and 10 to 30.
        info.notes[started.front()].off = t.tick;
        started.erase(started.begin());
    } else if (kind == 0xB0 && d[0] == 7) {
        info.channelVolume[ch] = d[1];
    }
    return "";
}

std::string MetaOrSysex(const std::string& b, size_t& at, size_t end, uint8_t status, TrackState& t,
                        std::vector<std::pair<uint32_t, uint32_t>>& tempos) {
    uint8_t type = 0;
    if (status == 0xFF) {
        if (at >= end) return "meta event cut short";
        type = uint8_t(b[at++]);
    }
    uint32_t len;
    if (!VarLen(b, at, end, len) || at + len > end) return "meta or sysex length past the chunk";
    if (status == 0xFF && type == 0x51) {
        if (len != 3) return "tempo event of wrong length";
        // The three bytes are microseconds per quarter note.
        tempos.push_back({t.tick, BE(b, at, 3)});
    }
    if (status == 0xFF && type == 0x2F) {
        if (len != 0) return "end-of-track with data";
        t.ended = true;
    }
    // Steps over the data of every kind, including those that are not interpreted above.
    at += len;
    return "";
}

std::string ParseTrack(const std::string& b, size_t at, size_t end, MidiInfo& info,
                       std::vector<std::pair<uint32_t, uint32_t>>& tempos) {
    TrackState t;
    while (at < end) {
        // Checked at the top of the loop, so even one byte after end-of-track is refused.
        if (t.ended) return "events after end-of-track";
        uint32_t delta;
        if (!VarLen(b, at, end, delta)) return "bad delta time";
        t.tick += delta;
        if (at >= end) return "delta time without an event";
        // Only looked at, not consumed: under running status this byte is already the event's
        // first data byte. In 90 3C 40 00 3E 40 the second note starts at 3E and reuses 90.
        const uint8_t first = uint8_t(b[at]);
        std::string err;
        if (first == 0xFF || first == 0xF0 || first == 0xF7) {
            ++at;
            t.status = 0;  // meta and sysex cancel running status
            err = MetaOrSysex(b, at, end, first, t, tempos);
        } else {
            if (first & 0x80) {
                if (first >= 0xF0) return "system message inside a file";
                t.status = first;
                ++at;
            } else if (!t.status) {
                return "running status without a status";
            }
            err = ChannelEvent(b, at, end, t, info);
        }
        if (!err.empty()) return err;
    }
    if (!t.ended) return "track without end-of-track";
    for (const auto& [slot, started] : t.open)
        if (!started.empty()) return "note left hanging at the end";
    info.trackEnds.push_back(t.tick);
    info.endTick = std::max(info.endTick, t.tick);
    return "";
}

double Seconds(std::vector<std::pair<uint32_t, uint32_t>> tempos, uint32_t end, uint16_t division) {
    // Changes arrive track by track, so they need sorting. Stability keeps file order at equal
    // ticks, so the later one takes effect.
    std::stable_sort(tempos.begin(), tempos.end(), [](auto& a, auto& b) { return a.first < b.first; });
    double s = 0;
    uint32_t tick = 0, us = 500000;
    for (const auto& [at, value] : tempos) {
        // A change after the end adds no time, and letting it through would make end - tick wrap
        // around.
        if (at > end) break;
        s += double(at - tick) * us / division / 1e6;
        tick = at;
        us = value;
    }
    return s + double(end - tick) * us / division / 1e6;
}

}  // namespace

WaveInfo ParseWave(const std::string& b) {
    WaveInfo w;
    if (b.size() < 12 || b.compare(0, 4, "RIFF") || b.compare(8, 4, "WAVE")) return w.error = "not RIFF/WAVE", w;
    // The size field leaves out its own four bytes and the RIFF tag, hence the 8.
    if (LE(b, 4, 4) != b.size() - 8) return w.error = "RIFF size does not match the file", w;
    bool fmt = false, data = false;
    for (size_t at = 12; at < b.size();) {
        if (at + 8 > b.size()) return w.error = "chunk header cut short", w;
        const std::string id = b.substr(at, 4);
        const uint32_t len = LE(b, at + 4, 4);
        // The header check above ensures that the subtraction cannot go below zero. Adding len to
        // at instead could overflow where size_t has 32 bits.
        if (len > b.size() - at - 8) return w.error = "chunk " + id + " runs past the file", w;
        if (id == "fmt ") {
            if (len < 16) return w.error = "fmt chunk too short", w;
            w.format = LE(b, at + 8, 2);
            w.channels = LE(b, at + 10, 2);
            w.rate = LE(b, at + 12, 4);
            w.bits = LE(b, at + 22, 2);
            // For 22050 Hz, two channels and 16 bits this must be 22050 * 2 * 16 / 8 = 88200.
            if (LE(b, at + 16, 4) != w.rate * w.channels * w.bits / 8) return w.error = "byte rate inconsistent", w;
            if (LE(b, at + 20, 2) != w.channels * w.bits / 8) return w.error = "block align inconsistent", w;
            fmt = true;
        } else if (id == "data") {
            // The sample width must be known before the data can be read.
            if (!fmt) return w.error = "data before fmt", w;
            if (w.bits != 16 || len % 2) return w.error = "data is not 16-bit samples", w;
            for (uint32_t i = 0; i < len; i += 2) w.samples.push_back(int16_t(LE(b, at + 8 + i, 2)));
            data = true;
        }
        // Chunks are padded to an even length: a len of 5 advances by 8 + 5 + 1 = 14. Unknown
        // chunks are skipped the same way.
        at += 8 + len + (len & 1);
    }
    if (!fmt || !data) w.error = "fmt or data chunk missing";
    return w;
}

MidiInfo ParseMidi(const std::string& b) {
    MidiInfo info;
    // Data bytes stop at 127, so 255 cannot be mistaken for a volume that was set.
    info.channelVolume.assign(16, 255);
    if (b.size() < 14 || b.compare(0, 4, "MThd") || BE(b, 4, 4) != 6) return info.error = "bad MThd header", info;
    info.format = BE(b, 8, 2);
    info.tracks = BE(b, 10, 2);
    info.division = BE(b, 12, 2);
    if (info.format > 1) return info.error = "format is not 0 or 1", info;
    if (info.tracks == 0 || (info.format == 0 && info.tracks != 1)) return info.error = "wrong track count", info;
    // With the top bit set the field counts SMPTE frames, which Seconds cannot turn into time.
    if (info.division == 0 || (info.division & 0x8000)) return info.error = "division is not ticks per quarter", info;
    // Shared by all tracks, because in format 1 a tempo change in one track governs the others
    // too.
    std::vector<std::pair<uint32_t, uint32_t>> tempos;
    size_t at = 14;
    for (int t = 0; t < info.tracks; ++t) {
        if (at + 8 > b.size() || b.compare(at, 4, "MTrk")) return info.error = "missing MTrk chunk", info;
        const uint32_t len = BE(b, at + 4, 4);
        if (len > b.size() - at - 8) return info.error = "MTrk runs past the file", info;
        info.error = ParseTrack(b, at + 8, at + 8 + len, info, tempos);
        if (!info.error.empty()) return info;
        at += 8 + len;
    }
    if (at != b.size()) return info.error = "bytes after the last track", info;
    info.seconds = Seconds(tempos, info.endTick, info.division);
    return info;
}
