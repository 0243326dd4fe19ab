/*
 * Checks sprite sheets, JPEG pictures, WAVE sounds and MIDI tracks before they are used, and
 * reports the first broken rule through Fail. Each kind has its own entry point that walks the
 * file's bytes from the start, and none shares state with another. ReadSheet also returns the size
 * and a copy of the pixels; the others only accept or refuse. JPEG and MIDI numbers are read high
 * byte first with Be16 and Be32. CheckMidi hands each track to CheckTrack, which reads its lengths
 * through VarLen.
 */
#include "Media.h"

namespace {

uint32_t Be32(const Bytes& b, size_t p) { return uint32_t(b[p]) << 24 | uint32_t(b[p + 1]) << 16 | uint32_t(b[p + 2]) << 8 | b[p + 3]; }
uint16_t Be16(const Bytes& b, size_t p) { return uint16_t(b[p] << 8 | b[p + 1]); }
// False as well when fewer than four bytes are left at p.
bool Tag(const Bytes& b, size_t p, const char* t) { return p + 4 <= b.size() && std::string(b.begin() + p, b.begin() + p + 4) == t; }

// A MIDI variable-length number; false when it runs past the end.
bool VarLen(const Bytes& b, size_t& p, size_t end, uint32_t& v) {
    // Each byte adds seven bits and its top bit says that another follows: 81 48 gives 1 * 128 +
    // 72 = 200. A fourth byte with the top bit set is refused. p is left behind the bytes read.
    v = 0;
    for (int k = 0; k < 4; k++) {
        if (p >= end) return false;
        uint8_t c = b[p++];
        v = (v << 7) | (c & 0x7F);
        if (!(c & 0x80)) return true;
    }
    return false;
}

// The events of one track chunk; it must close with the end-of-track event.
void CheckTrack(const std::string& path, const Bytes& b, size_t p, size_t end) {
    uint8_t status = 0;
    while (p < end) {
        uint32_t delta, len;
        if (!VarLen(b, p, end, delta) || p >= end) Fail(path, 0, "a MIDI event runs past its track");
        uint8_t c = b[p];
        if (c == 0xFF) {
            if (p + 2 > end) Fail(path, 0, "a meta event runs past its track");
            uint8_t type = b[p + 1];
            p += 2;
            if (!VarLen(b, p, end, len) || p + len > end) Fail(path, 0, "a meta event runs past its track");
            p += len;
            // The end-of-track event must finish exactly at the chunk's end.
            if (type == 0x2F) {
                if (p != end) Fail(path, 0, "events follow the end of a track");
                return;
            }
            // Meta and system-exclusive events cancel running status, so the next channel event
            // must bring its own status byte.
            status = 0;
        } else if (c == 0xF0 || c == 0xF7) {
            p++;
            if (!VarLen(b, p, end, len) || p + len > end) Fail(path, 0, "a system-exclusive event runs past its track");
            p += len;
            status = 0;
        } else {
            // A byte below 0x80 is already data for the previous status, so p stays on it. In 90
            // 3C 40 00 3E 40 the second event, after delta 00, reuses 90.
            if (c & 0x80) {
                status = c;
                p++;
            }
            if (!status) Fail(path, 0, "running status without a status byte");
            unsigned kind = status >> 4;
            // Program change (C) and channel pressure (D) carry one data byte, the other channel
            // events two.
            unsigned data = (kind == 0xC || kind == 0xD) ? 1 : 2;
            if (kind < 8 || kind == 0xF || p + data > end) Fail(path, 0, "a bad MIDI channel event");
            for (unsigned k = 0; k < data; k++)
                if (b[p + k] & 0x80) Fail(path, 0, "a MIDI data byte above 127");
            p += data;
        }
    }
    Fail(path, 0, "a MIDI track has no end-of-track event");
}

}  // namespace

Sheet ReadSheet(const std::string& path, const Bytes& file, uint32_t minWidth, uint32_t minHeight) {
    if (file.size() < 8) Fail(path, 0, "a sheet starts with its width and height");
    Sheet s;
    s.width = Load32(file.data());
    s.height = Load32(file.data() + 4);
    if (s.width < minWidth || s.height < minHeight)
        Fail(path, 0, "the sheet must be at least " + std::to_string(minWidth) + " x " + std::to_string(minHeight));
    if (s.width % 4) Fail(path, 0, "a sheet's width must be a multiple of 4");
    // The product is formed in 64 bits, as 65536 x 65536 would wrap to 0 in 32. A 64 x 32 sheet
    // needs 6144 pixel bytes, so a file of 6152.
    if (uint64_t(s.width) * s.height * 3 != file.size() - 8) Fail(path, 0, "the pixel data does not match width x height x 3");
    s.pixels.assign(file.begin() + 8, file.end());
    return s;
}

// A width of 0 accepts any size and ignores height. The walk ends at the baseline frame header;
// what follows it is not examined.
void CheckJpeg(const std::string& path, const Bytes& b, unsigned width, unsigned height) {
    if (b.size() < 4 || b[0] != 0xFF || b[1] != 0xD8) Fail(path, 0, "not a JPEG file");
    size_t p = 2;
    while (p + 4 <= b.size()) {
        if (b[p] != 0xFF) Fail(path, 0, "a damaged JPEG marker");
        uint8_t m = b[p + 1];
        // Extra FF bytes may pad the space before a marker, so step over one and look again.
        if (m == 0xFF) {
            p++;
            continue;
        }
        // The length counts its own two bytes but not the marker, hence the minimum of 2 and the
        // step of 2 + len.
        uint16_t len = Be16(b, p + 2);
        if (len < 2 || p + 2 + len > b.size()) Fail(path, 0, "a JPEG segment runs past the end");
        // These markers start the other kinds of JPEG frame. C4, C8 and CC lie in the same range
        // but are not frame headers.
        if (m >= 0xC1 && m <= 0xCF && m != 0xC4 && m != 0xC8 && m != 0xCC)
            Fail(path, 0, "only baseline JPEG is allowed");
        if (m == 0xC0) {
            // A length of at least 8 guarantees that the component count at p + 9 is inside the
            // file.
            if (len < 8 || b[p + 4] != 8) Fail(path, 0, "a baseline JPEG has 8-bit samples");
            unsigned h = Be16(b, p + 5), w = Be16(b, p + 7);
            if (b[p + 9] != 3) Fail(path, 0, "a picture must have 3 colour components");
            if (width && (w != width || h != height))
                Fail(path, 0, "the picture is " + std::to_string(w) + " x " + std::to_string(h) + ", its role needs " +
                                  std::to_string(width) + " x " + std::to_string(height));
            if (w % 4) Fail(path, 0, "a picture's width must be a multiple of 4");
            return;
        }
        p += 2 + len;
    }
    Fail(path, 0, "the JPEG has no baseline frame header");
}

void CheckWave(const std::string& path, const Bytes& b) {
    if (!Tag(b, 0, "RIFF") || !Tag(b, 8, "WAVE")) Fail(path, 0, "not a RIFF WAVE file");
    // The RIFF size leaves out the tag and the size field itself, hence the 8. The WAVE tag test
    // has already shown that 12 bytes exist.
    if (Load32(b.data() + 4) + 8 != b.size()) Fail(path, 0, "the RIFF size does not match the file");
    bool format = false;
    for (size_t p = 12; p + 8 <= b.size();) {
        uint32_t len = Load32(b.data() + p + 4);
        if (p + 8 + len > b.size()) Fail(path, 0, "a WAVE chunk runs past the end");
        const uint8_t* d = b.data() + p + 8;
        if (Tag(b, p, "fmt ")) {
            // A stereo frame is 2 x 2 = 4 bytes, and 22050 frames make 88200 bytes per second.
            if (len < 16 || Load16(d) != 1 || Load16(d + 2) != 2 || Load32(d + 4) != 22050 ||
                Load32(d + 8) != 88200 || Load16(d + 12) != 4 || Load16(d + 14) != 16)
                Fail(path, 0, "sounds are PCM, 22050 Hz, 16-bit, stereo");
            format = true;
        } else if (Tag(b, p, "data")) {
            if (!format) Fail(path, 0, "the data chunk comes before the format chunk");
            if (len % 4) Fail(path, 0, "the data is not whole stereo frames");
            return;
        }
        // Chunks are padded to an even length: one with 5 bytes of data takes 8 + 5 + 1 = 14.
        p += 8 + len + (len & 1);
    }
    Fail(path, 0, "the WAVE file has no data chunk");
}

void CheckMidi(const std::string& path, const Bytes& b) {
    if (!Tag(b, 0, "MThd") || b.size() < 14 || Be32(b, 4) != 6) Fail(path, 0, "not a Standard MIDI File");
    uint16_t format = Be16(b, 8), tracks = Be16(b, 10), division = Be16(b, 12);
    if (format > 1 || tracks == 0 || (format == 0 && tracks != 1)) Fail(path, 0, "a track file is of format 0 or 1");
    // A set top bit would mean SMPTE time instead of ticks per quarter note.
    if (division == 0 || (division & 0x8000)) Fail(path, 0, "the time division must count ticks per quarter note");
    size_t p = 14;
    for (unsigned t = 0; t < tracks; t++) {
        if (!Tag(b, p, "MTrk")) Fail(path, 0, "a track chunk is missing");
        uint32_t len = Be32(b, p + 4);
        if (p + 8 + len > b.size()) Fail(path, 0, "a track chunk runs past the end");
        CheckTrack(path, b, p + 8, p + 8 + len);
        p += 8 + len;
    }
    // The header's track count must account for the whole file, so an extra chunk is refused too.
    if (p != b.size()) Fail(path, 0, "bytes follow the last track");
}
