// The data library this build made: every item MediaRef names is there, of
// the right kind, and reads back through the game's own packer.
#include <gtest/gtest.h>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>
extern "C" {
#include <jpeglib.h>
}
#include "../../tools/StringRules.h"
#include "Compress.h"
#include "Kernel.h"
#include "Library.h"

namespace {

const std::string SOURCE = std::string(FIXTURE_DIR) + "/../..";
const std::string LIBRARY = std::string(BUILD_DIR) + "/Data/Drovek.dat";

// Tells whether the source tree has the named generator. The tests use it to accept an empty table
// entry only where the tool that would make the item is absent; with the tool there, a gap is a
// failure.
bool InTree(const char* generator) { return std::filesystem::exists(SOURCE + "/tools/" + generator + "/CMakeLists.txt"); }

// The top byte is widened to uint32_t before the shift, since a byte promotes to signed int and
// 0x80 << 24 would not fit in one.
uint32_t Le32(const uint8_t* p) { return p[0] | p[1] << 8 | p[2] << 16 | uint32_t(p[3]) << 24; }
uint32_t Be32(const std::vector<uint8_t>& b, size_t p) { return uint32_t(b[p]) << 24 | b[p + 1] << 16 | b[p + 2] << 8 | b[p + 3]; }

class DataLibrary : public ::testing::Test {
protected:
    FILE* f = nullptr;
    // A copy of MediaRef, so unscrambling it for a test leaves the program's own table as it was.
    // Offsets count from the start of the file, and 0 means the item is absent.
    uint32_t table[MEDIA_COUNT];
    long size = 0;

    void SetUp() override {
        f = fopen(LIBRARY.c_str(), "rb");
        ASSERT_NE(f, nullptr) << LIBRARY;
        fseek(f, 0, SEEK_END);
        size = ftell(f);
        memcpy(table, MediaRef, sizeof table);
        if (!MediaRefPrepared()) UnscrambleMediaRef(table);
    }
    void TearDown() override {
        if (f) fclose(f);
    }
    // The packed block of an entry, decoded (checksum checked); empty on failure.
    bool Unpack(unsigned index, std::vector<uint8_t>& out, long skip = 0) {
        // skip passes over bytes that stand unpacked before the block, such as the 8-byte size in
        // front of a sheet.
        fseek(f, long(table[index]) + skip, SEEK_SET);
        // The buffer belongs to the caller and its length is left in pack.length, so both are used
        // here before another unpacking can replace the length.
        unsigned char* mem = pack.ExpandToRam(f);
        if (!mem) return false;
        out.assign(mem, mem + pack.length);
        delete[] mem;
        return true;
    }
    // Reads up to n bytes as they are stored, without unpacking. Near the end of the file the
    // result is shorter than n.
    std::vector<uint8_t> Raw(unsigned index, size_t n) {
        std::vector<uint8_t> b(n);
        fseek(f, long(table[index]), SEEK_SET);
        b.resize(fread(b.data(), 1, n, f));
        return b;
    }
};

// mgr has to stay the first member: libjpeg hands back only a pointer to it, and OnJpegError casts
// that to the whole struct to reach jump.
struct JpegError {
    jpeg_error_mgr mgr;
    jmp_buf jump;
};

// libjpeg's own handler would end the process, and a replacement may not return to the library, so
// control jumps back into DecodeJpeg.
void OnJpegError(j_common_ptr info) { longjmp(reinterpret_cast<JpegError*>(info->err)->jump, 1); }

// Decodes a picture read in place from the library; false when libjpeg refuses it.
bool DecodeJpeg(FILE* f, unsigned& w, unsigned& h, unsigned& components) {
    jpeg_decompress_struct info;
    JpegError err;
    info.err = jpeg_std_error(&err.mgr);
    // Set after jpeg_std_error, which fills in every handler and would overwrite this one.
    err.mgr.error_exit = OnJpegError;
    if (setjmp(err.jump)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    // Reading starts at the file's current position, so the caller must seek to the picture first.
    jpeg_stdio_src(&info, f);
    jpeg_read_header(&info, TRUE);
    jpeg_start_decompress(&info);
    w = info.output_width;
    h = info.output_height;
    components = info.output_components;
    // The output size and component count are settled by jpeg_start_decompress, so the row can't
    // be sized earlier.
    std::vector<JSAMPLE> row(w * components);
    // Each read advances output_scanline. All rows have to be taken, because
    // jpeg_finish_decompress raises an error when some are left.
    while (info.output_scanline < info.output_height) {
        JSAMPROW r = row.data();
        jpeg_read_scanlines(&info, &r, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return true;
}

// Walks the chunks from byte 12 and decides at the first data chunk, which must be non-empty and
// come after a good format chunk. The least size is 12 + 8 + 16 + 8 = 44 bytes.
bool ValidWave(const std::vector<uint8_t>& b) {
    if (b.size() < 44 || memcmp(b.data(), "RIFF", 4) || memcmp(b.data() + 8, "WAVE", 4)) return false;
    bool format = false;
    for (size_t p = 12; p + 8 <= b.size();) {
        uint32_t len = Le32(b.data() + p + 4);
        if (p + 8 + len > b.size()) return false;
        const uint8_t* d = b.data() + p + 8;
        // Wants PCM, two channels, 22050 samples a second and 16 bits. The length test comes first
        // so that the later offsets stay inside the chunk.
        if (!memcmp(b.data() + p, "fmt ", 4))
            format = len >= 16 && d[0] == 1 && d[2] == 2 && Le32(d + 4) == 22050 && d[14] == 16;
        if (!memcmp(b.data() + p, "data", 4)) return format && len > 0;
        // Chunks are padded to an even length: one of 5 bytes moves p by 8 + 5 + 1 = 14.
        p += 8 + len + (len & 1);
    }
    return false;
}

// Checks the 14-byte header, then exactly as many track chunks as it announces. Lengths are
// big-endian here, unlike in a wave, and bytes left after the last track make the file invalid.
bool ValidMidi(const std::vector<uint8_t>& b) {
    if (b.size() < 14 || memcmp(b.data(), "MThd", 4) || Be32(b, 4) != 6) return false;
    unsigned format = b[8] << 8 | b[9], tracks = b[10] << 8 | b[11];
    if (format > 1 || tracks == 0) return false;
    size_t p = 14;
    for (unsigned t = 0; t < tracks; t++) {
        if (p + 8 > b.size() || memcmp(b.data() + p, "MTrk", 4)) return false;
        uint32_t len = Be32(b, p + 4);
        // A track needs at least a one-byte delta time and the three bytes of the closing event.
        // This also keeps the look back from the end within the track's own data.
        if (p + 8 + len > b.size() || len < 4) return false;
        // every track closes with the end-of-track event
        if (b[p + 8 + len - 3] != 0xFF || b[p + 8 + len - 2] != 0x2F || b[p + 8 + len - 1] != 0) return false;
        p += 8 + len;
    }
    return p == b.size();
}

}  // namespace

TEST_F(DataLibrary, HeaderAndTable) {
    // One byte longer than the 35 read, so the text is terminated for the string comparison.
    char sig[36] = {};
    uint8_t version[4];
    fseek(f, 0, SEEK_SET);
    ASSERT_EQ(fread(sig, 1, 35, f), 35u);
    ASSERT_EQ(fread(version, 1, 4, f), 4u);
    EXPECT_STREQ(sig, AppName);
    EXPECT_EQ(Le32(version), LIBRARY_VERSION);
    EXPECT_EQ(table[MEDIA_END], MEDIA_ENDMARK);
    for (unsigned i : {95u, 104u, 105u, 106u, 107u, 216u}) EXPECT_EQ(table[i], 0u) << "entry " << i;
    for (unsigned i = 0; i < MEDIA_END; i++) {
        if (!table[i]) continue;
        // The name and version take 35 + 4 = 39 bytes, so no item can start before offset 39.
        EXPECT_GE(table[i], 39u) << "entry " << i;
        EXPECT_LT(long(table[i]), size) << "entry " << i;
        // Two items may not share an offset. Empty entries are skipped by the outer loop, so many
        // zeros are no clash.
        for (unsigned k = 0; k < i; k++) EXPECT_NE(table[k], table[i]) << "entries " << k << " and " << i;
    }
}

TEST_F(DataLibrary, StringTableHoldsEveryUsedText) {
    std::vector<uint8_t> b;
    ASSERT_TRUE(Unpack(MEDIA_STRINGS, b));
    std::vector<std::string> texts;
    std::string cur;
    // Each zero byte closes one text, so two zeros in a row give an empty text that still takes an
    // index. Anything left in cur afterwards would be a text without its terminator.
    for (uint8_t c : b) {
        if (c) cur += char(c);
        else texts.push_back(cur), cur.clear();
    }
    EXPECT_TRUE(cur.empty());
    ASSERT_EQ(texts.size(), STRING_COUNT);
    for (unsigned i = 0; i < STRING_COUNT; i++)
        if (StringUsed(i)) {
            EXPECT_FALSE(texts[i].empty()) << "string " << i;
        }
}

TEST_F(DataLibrary, SheetsHaveTheSizesTheScreensRead) {
    const struct { unsigned min_w, min_h; } need[3] = {{512, 1440}, {800, 729}, {640, 240}};
    for (unsigned s = 0; s < 3; s++) {
        SCOPED_TRACE("sheet " + std::to_string(s));
        if (!table[MEDIA_SHEETS + s]) {
            EXPECT_FALSE(InTree("art"));
            continue;
        }
        std::vector<uint8_t> head = Raw(MEDIA_SHEETS + s, 8), px;
        uint32_t w = Le32(head.data()), h = Le32(head.data() + 4);
        EXPECT_GE(w, need[s].min_w);
        EXPECT_GE(h, need[s].min_h);
        // With three bytes a pixel, a width divisible by 4 makes each row a multiple of 4 bytes
        // too: 800 pixels are 2400 bytes.
        EXPECT_EQ(w % 4, 0u);
        ASSERT_TRUE(Unpack(MEDIA_SHEETS + s, px, 8));
        EXPECT_EQ(px.size(), size_t(w) * h * 3);
    }
}

TEST_F(DataLibrary, PicturesDecodeInColour) {
    for (unsigned n = 0; n < 15; n++) {
        SCOPED_TRACE("picture " + std::to_string(n));
        if (!table[MEDIA_PICTURES + n]) {
            // Pictures 3 and 4 may be missing even when the generator is there. If present they
            // must decode in colour, but their size is left open.
            if (n != 3 && n != 4) {
                EXPECT_FALSE(InTree("art"));
            }
            continue;
        }
        fseek(f, long(table[MEDIA_PICTURES + n]), SEEK_SET);
        unsigned w = 0, h = 0, c = 0;
        ASSERT_TRUE(DecodeJpeg(f, w, h, c));
        EXPECT_EQ(c, 3u);
        if (n == 3 || n == 4) continue;
        EXPECT_EQ(w, n == 0 ? 480u : 800u);
        EXPECT_EQ(h, n == 0 ? 360u : 600u);
    }
}

TEST_F(DataLibrary, SoundsAndMusicParse) {
    std::vector<uint8_t> b;
    for (unsigned n = 0; n < 14; n++) {
        SCOPED_TRACE("track " + std::to_string(n));
        if (!table[MEDIA_MUSIC + n]) {
            EXPECT_FALSE(InTree("sound"));
            continue;
        }
        ASSERT_TRUE(Unpack(MEDIA_MUSIC + n, b));
        EXPECT_LE(b.size(), PACK_SIZE);
        EXPECT_TRUE(ValidMidi(b));
    }
    for (unsigned n = 0; n < 62; n++) {
        SCOPED_TRACE("sound " + std::to_string(n));
        if (!table[MEDIA_SOUNDS + n]) {
            EXPECT_FALSE(InTree("sound"));
            continue;
        }
        ASSERT_TRUE(Unpack(MEDIA_SOUNDS + n, b));
        EXPECT_LE(b.size(), PACK_SIZE);
        EXPECT_TRUE(ValidWave(b));
    }
}

TEST_F(DataLibrary, DocumentsEndWithTheirMark) {
    for (unsigned n = 1; n <= 8; n++) {
        SCOPED_TRACE("document " + std::to_string(n));
        std::vector<uint8_t> b;
        ASSERT_NE(table[MEDIA_DOCS + n], 0u);
        ASSERT_TRUE(Unpack(MEDIA_DOCS + n, b));
        ASSERT_LE(b.size(), PACK_SIZE);
        std::string text(b.begin(), b.end());
        // Keeps size() - 3 below from wrapping round on a very short text.
        ASSERT_GE(text.size(), 3u);
        EXPECT_EQ(text.substr(text.size() - 2), "\r\n");
        // Starting three from the end skips the closing line break and finds the one before it. In
        // "ab\r\n*\r\n" the search starts at 4 and finds 2, so the last line begins at 4, with the
        // star.
        size_t last = text.rfind("\r\n", text.size() - 3);
        ASSERT_NE(last, std::string::npos);
        EXPECT_EQ(text[last + 2], '*');
        EXPECT_EQ(text.find('\n'), text.find("\r\n") + 1);
    }
}

// The level-file layout: version, identification, header, record, cells, filler.
TEST_F(DataLibrary, LevelsHaveTheLevelFileLayout) {
    std::vector<uint8_t> strings;
    ASSERT_TRUE(Unpack(MEDIA_STRINGS, strings));
    std::string ident;
    // n counts the terminators passed, so characters are collected only while it stands at 624,
    // and the loop ends once that text is closed.
    for (size_t k = 0, n = 0; k < strings.size() && n <= 624; k++) {
        if (n == 624 && strings[k]) ident += char(strings[k]);
        if (!strings[k]) n++;
    }
    // The level file keeps this text in a fixed field of 20 bytes, so it is cut or padded with
    // zeros before comparing.
    ident.resize(20, '\0');
    ASSERT_NE(table[MEDIA_LEVELS], 0u) << "level 0 is always open, so it must exist";
    unsigned levels = 0;
    for (unsigned n = 0; n < 108; n++) {
        if (!table[MEDIA_LEVELS + n]) continue;
        SCOPED_TRACE("level " + std::to_string(n));
        levels++;
        std::vector<uint8_t> b;
        ASSERT_TRUE(Unpack(MEDIA_LEVELS + n, b));
        // The fixed part is 2 bytes of version, 20 of identification and a header up to byte 1222.
        // It must be there before the offsets below are read.
        ASSERT_GE(b.size(), 1222u);
        ASSERT_LE(b.size(), PACK_SIZE);
        EXPECT_EQ(b[0] | b[1] << 8, 0x24B0);
        EXPECT_EQ(std::string(b.begin() + 2, b.begin() + 22), ident);
        const uint8_t* hdr = b.data() + 22;
        uint32_t w = Le32(hdr + 140), h = Le32(hdr + 144), rec = Le32(hdr + 148), mode = Le32(hdr + 100);
        EXPECT_LE(w, 127u);
        EXPECT_LE(h, 127u);
        EXPECT_GT(rec, 0u) << "every built-in level carries its solution";
        EXPECT_LE(mode, 7u);
        EXPECT_EQ(Le32(hdr + 60), 0u);
        // Two bytes a cell and 128 of filler: a 10 by 8 level with a 100-byte record has 1222 +
        // 100 + 160 + 128 = 1610 bytes. The test stops on a mismatch, as the cell loop relies on
        // this size.
        ASSERT_EQ(b.size(), 1222 + rec + 2 * w * h + 128);
        bool player = false;
        for (uint32_t c = 0; c < w * h; c++) {
            unsigned v = b[1222 + rec + 2 * c] | b[1223 + rec + 2 * c] << 8;
            EXPECT_LE(v, 301u);
            // At least one cell must hold 252 or 253, or the level has no player.
            player |= v == 252 || v == 253;
        }
        EXPECT_TRUE(player);
    }
    EXPECT_GE(levels, 6u);
}
