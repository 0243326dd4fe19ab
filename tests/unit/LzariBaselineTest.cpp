// The packer's coder against the plain port of the published algorithm
// (bench/LzariPlain.cpp): the same stream for every input, and from any
// stream, valid or not, the same bytes and the same number of bytes read.
#include <gtest/gtest.h>
#include <cstdio>
#include <random>
#include <string>
#include <vector>
#include "Compress.h"
#include "LzariPlain.h"

namespace {

using Bytes = std::vector<unsigned char>;

// The seed fixes the whole sequence, so a failing case repeats exactly. The modulo keeps values
// below alphabet: 4 leaves only bytes 0 to 3, which makes repeats far more common than with 256.
Bytes Random(size_t n, unsigned seed, unsigned alphabet = 256) {
    std::mt19937 rng(seed);
    Bytes v(n);
    for (auto& c : v) c = uint8_t(rng() % alphabet);
    return v;
}

Bytes Periodic(size_t n, size_t period, unsigned seed) {
    Bytes unit = Random(period, seed);
    Bytes v(n);
    for (size_t i = 0; i < n; i++) v[i] = unit[i % period];
    return v;
}

// Runs of 16-bit cells, as levels are stored.
Bytes Cells(size_t n, unsigned seed) {
    std::mt19937 rng(seed);
    Bytes v(n);
    // Two bytes are written at a time, so an odd n leaves the last byte zero.
    for (size_t i = 0; i + 1 < n;) {
        // About three cells in four are 1, the others 0 to 301. A cell of 301 is stored low byte
        // first as 2D 01.
        unsigned cell = rng() % 4 ? 1 : rng() % 302;
        for (unsigned k = 1 + rng() % 20; k && i + 1 < n; k--, i += 2) {
            v[i] = uint8_t(cell);
            v[i + 1] = uint8_t(cell >> 8);
        }
    }
    return v;
}

// Blocks copied from earlier at every distance up to past the ring, with
// near-misses that end a match one byte short.
Bytes Echoes(size_t n, unsigned seed) {
    std::mt19937 rng(seed);
    Bytes v = Random(300, seed);
    while (v.size() < n) {
        // back can be smaller than len. The copy then reads bytes it has just appended: back 1 and
        // len 5 repeat the last byte five times.
        size_t back = 1 + rng() % std::min<size_t>(v.size(), 5000), len = 1 + rng() % 80;
        size_t from = v.size() - back;
        for (size_t k = 0; k < len; k++) v.push_back(v[from + k]);
        // The XOR value is 1 to 255, never 0, so the byte really changes.
        if (rng() % 3 == 0) v.back() ^= uint8_t(1 + rng() % 255);
    }
    // The last block can overshoot n by up to 79 bytes, which are cut here.
    v.resize(n);
    return v;
}

// Pixels of smooth gradients, bottom row first, as sprite sheets hold them.
Bytes Gradient(size_t w, size_t h) {
    Bytes v;
    for (size_t y = 0; y < h; y++)
        for (size_t x = 0; x < w; x++) {
            v.push_back(uint8_t(x * 3));
            v.push_back(uint8_t(y * 5 + x / 7));
            v.push_back(uint8_t((x * y) >> 6));
        }
    return v;
}

// Takes the current position as the size, so the file must still stand at its end after writing. A
// failed ftell or a short read gives an empty result.
Bytes FileBytes(FILE* f) {
    fflush(f);
    long n = ftell(f);
    Bytes v(size_t(n > 0 ? n : 0));
    rewind(f);
    if (!v.empty() && fread(v.data(), 1, v.size(), f) != v.size()) v.clear();
    return v;
}

Bytes PlainStream(const Bytes& raw) {
    static CPlainLzari plain;
    FILE* f = tmpfile();
    plain.Encode(raw.data(), unsigned(raw.size()), f);
    Bytes s = FileBytes(f);
    fclose(f);
    return s;
}

// Encode works on the global pack, so the buffer, output file and length must all be set before
// the call.
Bytes PackerStream(const Bytes& raw) {
    pack.InitBuffer();
    pack.Write(raw.data(), unsigned(raw.size()));
    FILE* f = tmpfile();
    pack.outfile = f;
    pack.length = unsigned(raw.size());
    pack.Encode();
    // The global must not keep a pointer to the file closed below.
    pack.outfile = nullptr;
    Bytes s = FileBytes(f);
    fclose(f);
    return s;
}

struct Decoded {
    Bytes bytes;
    long read = 0;  // stream position afterwards
};

// The rewind puts the decoder at byte 0, and C also requires a reposition between writing and
// reading one stream.
FILE* StreamOf(const Bytes& s) {
    FILE* f = tmpfile();
    if (!s.empty()) fwrite(s.data(), 1, s.size(), f);
    rewind(f);
    return f;
}

Decoded PlainDecode(const Bytes& stream, unsigned n) {
    static CPlainLzari plain;
    Decoded d;
    d.bytes.resize(n);
    FILE* f = StreamOf(stream);
    plain.Decode(f, d.bytes.data(), n);
    d.read = ftell(f);
    fclose(f);
    return d;
}

// Takes n bytes from the buffer whatever the stream held, because damaged streams must also match
// the plain decoder byte for byte.
Decoded PackerDecode(const Bytes& stream, unsigned n) {
    Decoded d;
    FILE* f = StreamOf(stream);
    pack.InitBuffer();
    pack.infile = f;
    pack.length = n;
    pack.Decode();
    pack.infile = nullptr;
    d.bytes.assign(pack.Data(), pack.Data() + n);
    d.read = ftell(f);
    fclose(f);
    return d;
}

struct Case {
    const char* name;
    Bytes raw;
};

// Several periods sit just beside a power of two (63, 64, 65 and 4095, 4097), where an error of
// one in a length or distance would show.
std::vector<Case> Inputs() {
    return {
        {"empty", {}},
        {"one byte", {0x7F}},
        {"spaces then text", [] {
             Bytes v(100, ' ');
             for (char c : std::string("a line after the spaces")) v.push_back(uint8_t(c));
             return v;
         }()},
        {"4096 identical", Bytes(4096, 'A')},
        {"all 0xFF", Bytes(9000, 0xFF)},
        {"period 1..3", Periodic(3000, 1, 1)},
        {"period 2", Periodic(20000, 2, 2)},
        {"period 63", Periodic(20000, 63, 3)},
        {"period 64", Periodic(20000, 64, 4)},
        {"period 65", Periodic(20000, 65, 5)},
        {"period 4095", Periodic(30000, 4095, 6)},
        {"period 4097", Periodic(30000, 4097, 7)},
        {"cells", Cells(120000, 8)},
        {"echoes", Echoes(120000, 9)},
        {"four letters", Random(60000, 10, 4)},
        {"random past two halvings", Random(70000, 11)},
        {"gradient sheet", Gradient(160, 120)},
    };
}

TEST(LzariBaseline, SameStreamsAndBytesForVariedInputs) {
    for (const Case& c : Inputs()) {
        SCOPED_TRACE(c.name);
        Bytes expected = PlainStream(c.raw);
        Bytes stream = PackerStream(c.raw);
        ASSERT_EQ(stream, expected);
        Decoded d = PackerDecode(stream, unsigned(c.raw.size()));
        EXPECT_EQ(d.bytes, c.raw);
        // The position is compared with the plain decoder's, not with the stream's size, as a
        // decoder need not stop exactly at the end.
        EXPECT_EQ(d.read, PlainDecode(stream, unsigned(c.raw.size())).read);
    }
}

TEST(LzariBaseline, AnyStreamDecodesAlikeAndReadsAlike) {
    std::mt19937 rng(12);
    Bytes good = PackerStream(Echoes(30000, 13));
    std::vector<Bytes> streams;
    // Odd streams use all byte values, even ones only 0, 1 and 2. Lengths run from 0 to 2999.
    for (int i = 0; i < 40; i++) streams.push_back(Random(rng() % 3000, 100 + i, i % 2 ? 256 : 3));
    // The cuts range from an empty stream to one that lacks just its last byte.
    for (size_t cut : {size_t(0), size_t(2), size_t(7), good.size() / 3, good.size() - 1}) {
        streams.emplace_back(good.begin(), good.begin() + long(cut));
    }
    for (int i = 0; i < 20; i++) {
        Bytes bad = good;
        bad[rng() % bad.size()] ^= uint8_t(1 + rng() % 255);
        streams.push_back(bad);
    }
    for (size_t i = 0; i < streams.size(); i++) {
        SCOPED_TRACE("stream " + std::to_string(i));
        // Every fifth stream is decoded to length 0. The others ask for up to 40000 bytes, which
        // can exceed the 30000 that were packed and so run the decoder past the end of its input.
        unsigned n = i % 5 == 0 ? 0 : 1 + rng() % 40000;
        Decoded want = PlainDecode(streams[i], n), got = PackerDecode(streams[i], n);
        ASSERT_EQ(got.bytes, want.bytes);
        EXPECT_EQ(got.read, want.read);
    }
}

}  // namespace
