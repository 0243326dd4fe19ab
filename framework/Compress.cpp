// The packer's buffer operations and its file transfers.
#include "Compress.h"
#include "Kernel.h"
#include "SafeFile.h"
#include <cstring>
#include <new>

CPacker pack;

namespace {
// No real item comes near this; a larger declared length is damage.
constexpr size_t EXPAND_LIMIT = 64u << 20;

bool ReadHeaderWord(FILE* f, uint32_t& out) {
    // Bytes past the end read as all ones, like the coder's input.
    uint32_t v = 0;
    for (int i = 0; i < 4; i++) v |= uint32_t(getc(f) & 0xFF) << (8 * i);
    out = v;
    return !ferror(f);
}

// The most bytes one byte of stream can decode to. The adaptive model never
// gives a symbol more than (32767 - 317) / 32767 of the interval, so a
// literal costs at least 1/72 bit and a match of 64 at least 9 bits for its
// position: at most about 580 bytes a stream byte, doubled for safety.
constexpr uint64_t EXPAND_RATIO = 1024;
// Bytes a stream may need past its end: the decoder reads ahead.
constexpr uint64_t STREAM_SLACK = 4;

// Bytes left from the current position to the end of a seekable stream;
// false when the stream cannot tell.
bool BytesLeft(FILE* f, uint64_t& left) {
    long here = ftell(f);
    if (here < 0 || fseek(f, 0, SEEK_END) != 0) return false;
    long end = ftell(f);
    if (fseek(f, here, SEEK_SET) != 0) return false;
    left = end > here ? uint64_t(end - here) : 0;
    return end >= 0;
}

// False when a stream of the bytes left cannot decode to the declared length.
bool CanProduce(FILE* f, uint32_t declared) {
    uint64_t left = 0;
    if (!BytesLeft(f, left)) return true;
    return uint64_t(declared) <= (left + STREAM_SLACK) * EXPAND_RATIO;
}

void PutWord(FILE* f, uint32_t v) {
    for (int i = 0; i < 4; i++) putc(int((v >> (8 * i)) & 0xFF), f);
}
}  // namespace

CPacker::CPacker() {
    StartModel();
    memcpy(saved_char_to_sym, char_to_sym, sizeof char_to_sym);
    memcpy(saved_sym_to_char, sym_to_char, sizeof sym_to_char);
    memcpy(saved_sym_freq, sym_freq, sizeof sym_freq);
    memcpy(saved_sym_cum, sym_cum, sizeof sym_cum);
    memcpy(saved_group_cum, group_cum, sizeof group_cum);
}

void CPacker::InitBuffer() {
    length = 0;
    cursor = 0;
    overrun = false;
    refused = false;
}

void CPacker::SeekTo(unsigned pos) {
    if (pos > PACK_SIZE) return;
    unsigned valid = Valid();
    if (pos > valid) {
        memset(data + valid, 0, pos - valid);
        length = pos;
    }
    cursor = pos;
}

// Records n bytes stored at the cursor.
void CPacker::Stored(unsigned n) {
    cursor += n;
    if (cursor > length) length = cursor;
}

void CPacker::Write(const void* src, unsigned n) {
    if (!Fits(n)) {
        refused = true;
        return;
    }
    if (Valid() < cursor) {
        // a gap left by ExpandToRam's length: keep it defined
        memset(data + Valid(), 0, cursor - Valid());
    }
    if (src) memcpy(data + cursor, src, n);
    else if (cursor + n > Valid()) memset(data + Valid(), 0, cursor + n - Valid());
    Stored(n);
}

void CPacker::WriteB(unsigned char v) { Write(&v, 1); }

void CPacker::WriteW(unsigned short v) {
    unsigned char b[2] = {uint8_t(v), uint8_t(v >> 8)};
    Write(b, 2);
}

void CPacker::WriteD(unsigned int v) {
    unsigned char b[4] = {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)};
    Write(b, 4);
}

// Copies n bytes from the cursor; bytes past the valid length read as 0.
void CPacker::Read(void* dst, unsigned n) {
    unsigned char* out = static_cast<unsigned char*>(dst);
    unsigned valid = Valid();
    unsigned have = cursor < valid ? valid - cursor : 0;
    if (have > n) have = n;
    if (out) {
        if (have) memcpy(out, data + cursor, have);
        if (n > have) memset(out + have, 0, n - have);
    }
    if (n > have) overrun = true;
    cursor = (n > PACK_SIZE - cursor) ? PACK_SIZE : cursor + n;
}

unsigned char CPacker::ReadB() {
    unsigned char b[1];
    Read(b, 1);
    return b[0];
}

unsigned short CPacker::ReadW() {
    unsigned char b[2];
    Read(b, 2);
    return uint16_t(b[0] | (b[1] << 8));
}

unsigned int CPacker::ReadD() {
    unsigned char b[4];
    Read(b, 4);
    return uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24;
}

void CPacker::BufferCopy(unsigned char* dst) {
    if (dst) memcpy(dst, data, Valid());
}

uint32_t CPacker::Checksum(const unsigned char* p, size_t n, uint32_t seed) {
    uint32_t sum = seed;
    size_t i = 0;
    for (; i + 4 <= n; i += 4)
        sum ^= uint32_t(p[i]) | uint32_t(p[i + 1]) << 8 | uint32_t(p[i + 2]) << 16 | uint32_t(p[i + 3]) << 24;
    for (unsigned k = 0; i < n; i++, k++) sum ^= uint32_t(p[i]) << (8 * k);
    return sum;
}

unsigned CPacker::ReadBufferPure(const char* path) {
    FILE* f = path ? fopen(path, "rb") : nullptr;
    if (!f) return 282;
    long size = -1;
    if (fseek(f, 0, SEEK_END) == 0) size = ftell(f);
    if (size < 0 || fseek(f, 0, SEEK_SET) != 0) {
        fclose(f);
        length = 0;
        return 284;
    }
    unsigned n = size > long(PACK_SIZE) ? PACK_SIZE : unsigned(size);
    size_t got = fread(data, 1, n, f);
    bool bad = got != n || ferror(f);
    fclose(f);
    InitBuffer();
    if (bad) return 284;
    length = n;
    return 0;
}

unsigned CPacker::WriteBufferPure(const char* path) {
    SafeFile out;
    if (!out.Open(path)) return 288;
    size_t n = Valid();
    if (n && fwrite(data, 1, n, out.Stream()) != n) return 289;
    return out.Commit() ? 0 : 289;
}

unsigned CPacker::ReadBufCore() {
    uint32_t stored, declared;
    bool ok = ReadHeaderWord(infile, stored);
    ok = ReadHeaderWord(infile, declared) && ok;
    if (!ok || declared > PACK_SIZE) {
        length = 0;
        return 284;
    }
    length = declared;
    cursor = 0;
    overrun = false;
    refused = false;
    target = data;
    Decode();
    memset(data + length, 0, 3);
    cursor = 0;
    if (Checksum(data, length, stored) != 0) {
        length = 0;
        return 286;
    }
    return 0;
}

unsigned CPacker::ReadBuffer() { return ReadBuffer(theApp.lib); }

unsigned CPacker::ReadBuffer(FILE* stream) {
    if (!stream) return 282;
    infile = stream;
    unsigned r = ReadBufCore();
    infile = nullptr;
    return r;
}

unsigned CPacker::ReadBuffer(const char* path, const char* signature) {
    if (!path) return ReadBuffer();
    if (!signature) signature = AppName;
    FILE* f = fopen(path, "rb");
    if (!f) return 282;
    for (const char* s = signature; *s; s++) {
        if (getc(f) != (unsigned char)*s) {
            fclose(f);
            return 286;
        }
    }
    getc(f);
    unsigned r = ReadBuffer(f);
    fclose(f);
    return r;
}

unsigned char* CPacker::ExpandToRam(FILE* stream) {
    if (!stream) return nullptr;
    uint32_t stored, declared;
    bool ok = ReadHeaderWord(stream, stored);
    ok = ReadHeaderWord(stream, declared) && ok;
    if (!ok) return nullptr;
    length = declared;
    if (size_t(declared) > EXPAND_LIMIT || !CanProduce(stream, declared)) return nullptr;
    size_t size = size_t(declared) + 3;
    unsigned char* mem = new (std::nothrow) unsigned char[size];
    if (!mem) {
        theApp.state = ST_MEMERR;
        return nullptr;
    }
    infile = stream;
    target = mem;
    Decode();
    target = data;
    infile = nullptr;
    memset(mem + declared, 0, 3);
    if (Checksum(mem, declared, stored) != 0) {
        delete[] mem;
        return nullptr;
    }
    return mem;
}

unsigned CPacker::WriteBuffer(const char* path) {
    if (refused) return 289;
    SafeFile out;
    if (!out.Open(path)) return 288;
    FILE* f = out.Stream();
    fwrite(AppName, 1, strlen(AppName), f);
    putc(0, f);
    cursor = 0;
    unsigned n = Valid();
    memset(data + n, 0, 3);
    PutWord(f, Checksum(data, n, 0));
    PutWord(f, n);
    if (ferror(f)) return 289;
    outfile = f;
    unsigned saved = length;
    length = n;
    Encode();
    length = saved;
    outfile = nullptr;
    return out.Commit() ? 0 : 289;
}
