/*
 * Runs the menu code against test doubles and turns what it draws into data that a test can
 * compare. SetUp points the global screen, sprites, strings and audio at objects owned by the
 * fixture, and TearDown detaches them again before those objects die. In between, Frame passes in
 * one key and one button and calls the menu, after which TextAt reads the recorded blits and
 * rec.fills holds the fills. Library supplies packed blocks for menu code that reads from
 * theApp.lib, so it has to be called before the Frame that needs them. RecordingSink works without
 * the fixture, for tests of document layout alone.
 */
#pragma once
// The core menu on a recording screen: a font sheet whose glyph blits are
// read back as text, the menu's strings, a fake sound library, a base folder.
#include <gtest/gtest.h>
#include <algorithm>
#include <string>
#include <vector>
#include "AudioFixture.h"
#include "CoreMenu.h"
#include "Drovek.h"
#include "FakePlatform.h"
#include "Graphics.h"
#include "RecordingScreen.h"

// A recording screen that also records fills.
class FillingScreen : public RecordingScreen {
public:
    struct FillRecord {
        GfxRect r;
        uint32_t pixel;
    };
    std::vector<FillRecord> fills;
    void Fill(GfxSurface*, const GfxRect* r, uint32_t pixel) override {
        // A null rectangle is stored as an all-zero one, so a test cannot tell the two apart.
        fills.push_back({r ? *r : GfxRect{}, pixel});
    }
    // Runs on over the whole test, since Frame empties blits and fills but leaves this count
    // alone.
    int presents = 0;
    void Present(GfxSurface*) override { presents++; }
};

// Records what the document viewer lays out, one line of text per call:
// "T x y right flags text", "R x1 y1 x2 y2", "P code x y".
class RecordingSink : public DocSink {
public:
    std::vector<std::string> ops;
    void Text(int x, int y, int right, unsigned flags, const char* text) override {
        // The text comes last, so it may hold spaces without making the record ambiguous.
        ops.push_back("T " + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(right) + " " +
                      std::to_string(flags) + " " + text);
    }
    void Rule(int x1, int y1, int x2, int y2) override {
        ops.push_back("R " + std::to_string(x1) + " " + std::to_string(y1) + " " + std::to_string(x2) + " " +
                      std::to_string(y2));
    }
    uint32_t Picture(uint32_t code, int x, int y) override {
        ops.push_back("P " + std::to_string(code) + " " + std::to_string(x) + " " + std::to_string(y));
        // Only the drawing is replaced. The result still comes from PtfPicture, so expectations
        // built on this sink depend on that function too.
        return PtfPicture(code, uint32_t(x), uint32_t(y)).result;
    }
    // The ops that start with the given prefix.
    std::vector<std::string> With(const std::string& prefix) const {
        std::vector<std::string> out;
        for (const auto& o : ops)
            if (o.rfind(prefix, 0) == 0) out.push_back(o);
        return out;
    }
};

class CoreMenuTest : public ::testing::Test {
protected:
    TempDir dir;
    FillingScreen rec;
    FakeAudio sound;
    CSprite sheet, tiles;
    ScreenBackend* savedBackend = nullptr;
    CSprite* saved[4] = {};
    // The length must match both copies of MediaRef, in SetUp and in TearDown.
    uint32_t savedRefs[218];
    uint32_t savedHires = 0, savedOk[2] = {};
    uint8_t savedFull = 0;
    uint32_t savedDocbase = 0;
    // Number and text of each string put into StrTable. TearDown sets these entries to null
    // instead of restoring earlier values.
    std::vector<std::pair<unsigned, const char*>> strings = {
        {103, "Up, Down, Esc"}, {104, "Page %d"},      {632, "Music: %s"}, {633, "Sound: %s"},
        {635, "Detail: %s"},    {636, "Volume: %d"},   {637, "Game speed: %d"}, {638, "Close"},
        {639, "On"},            {640, "Off"},          {643, "Help.txt"},
    };

    void SetUp() override {
        ResetApp(ST_TITLE);
        snprintf(theApp.basedir, sizeof theApp.basedir, "%s", dir.path().c_str());
        mkdir("Data", 0750);
        // Library overwrites entries of MediaRef, so the whole table is kept for TearDown.
        std::copy(MediaRef, MediaRef + 218, savedRefs);
        savedDocbase = theApp.docbase;
        theApp.docbase = 95;
        for (const auto& s : strings) StrTable[s.first] = s.second;
        savedBackend = Screen.backend;
        Screen.backend = &rec;
        Screen.video = rec.OpenVideo(800, 600, false);
        Screen.videosprite.surface = Screen.video;
        Screen.vsprite = &Screen.videosprite;
        Screen.width = 800;
        Screen.height = 600;
        Screen.mousex = Screen.mousey = 700;
        Screen.format = rec.Format(Screen.video);
        Screen.bytespp = 4;
        sheet.Create(640, 700, nullptr, true);
        tiles.Create(512, 512, nullptr, true);
        saved[0] = anim, saved[1] = editor, saved[2] = minitile, saved[3] = Screen.font;
        // Two surfaces serve four sprites. TextAt knows text by its source surface, so tiles must
        // stay apart from the font sheet.
        anim = minitile = &tiles;
        editor = Screen.font = &sheet;
        savedHires = Screen.hires, savedFull = Screen.fullscreen;
        savedOk[0] = Audio.soundok, savedOk[1] = Audio.musicok;
        Audio.soundok = Audio.musicok = 1;
        Audio.SetBackend(&sound);
        Audio.soundon = Audio.musicon = 1;
        Audio.volume = 5;
        Audio.soundcount = 62;
        // Sound 1 is the one slot filled here, and TearDown frees it with the matching delete[].
        Audio.soundcache[1] = new unsigned char[4]{'R', 'I', 'F', 'F'};
        Audio.soundlen[1] = 4;
        theApp.detail = 1;
        coremenu = CoreMenuState();
    }
    void TearDown() override {
        delete[] Audio.soundcache[1];
        Audio.soundcache[1] = nullptr;
        Audio.soundcount = 0;
        // The fake backend is a member of the fixture, so Audio must let go of it before the
        // fixture is destroyed.
        Audio.SetBackend(nullptr);
        Audio.soundok = savedOk[0], Audio.musicok = savedOk[1];
        Screen.hires = savedHires, Screen.fullscreen = savedFull;
        // The global pointers go back first, so none of them is left on a sprite that the next
        // lines destroy.
        anim = saved[0], editor = saved[1], minitile = saved[2], Screen.font = saved[3];
        sheet.Destroy();
        tiles.Destroy();
        Screen.videosprite.surface = nullptr;
        Screen.vsprite = nullptr;
        rec.FreeSurface(Screen.video);
        Screen.video = nullptr;
        Screen.width = Screen.height = 0;
        Screen.picture = nullptr;
        Screen.backend = savedBackend;
        for (const auto& s : strings) StrTable[s.first] = nullptr;
        std::copy(savedRefs, savedRefs + 218, MediaRef);
        if (theApp.lib) fclose(theApp.lib);
        coremenu = CoreMenuState();
        theApp.docbase = savedDocbase;
        ResetApp(ST_STARTUP);
    }

    // One call of the core menu with a key and a button pressed before it.
    void Frame(uint32_t key = 0, uint32_t button = 0) {
        theApp.corekey = key;
        theApp.corebutton = button;
        // Emptied before the call, so the records hold this frame alone.
        rec.blits.clear();
        rec.fills.clear();
        theApp.ShowCoreMenu();
    }

    // Text drawn from the font sheet with glyph tops at y between x0 and x1,
    // read back from the glyph cells, in x order.
    std::string TextAt(int y, int x0 = 0, int x1 = 800) const {
        std::vector<std::pair<int, char>> glyphs;
        for (const auto& b : rec.blits) {
            if (b.src != sheet.surface || b.dy != y || b.dx < x0 || b.dx >= x1) continue;
            // The editor sprite shares this sheet, so height separates glyphs from its other
            // blits: 15 is small text, 20 is big.
            if (b.from.h != 15 && b.from.h != 20) continue;  // not a glyph
            // Cells are 20 wide, 16 to a row. Big text starts with code 32 at y 0, small text with
            // code 32 at y 120. An 'A' is thus at (20, 40) in big, 80 / 20 * 16 + 1 = 65, and at
            // (20, 150) in small, 10 * 16 + 1 - 96 = 65.
            int c = b.from.h == 15 ? (b.from.y / 15) * 16 + b.from.x / 20 - 96 : (b.from.y + 40) / 20 * 16 + b.from.x / 20;
            glyphs.push_back({b.dx, char(c)});
        }
        // Stable, so glyphs drawn at the same x keep their drawing order.
        std::stable_sort(glyphs.begin(), glyphs.end(), [](auto& a, auto& b) { return a.first < b.first; });
        std::string s;
        for (const auto& g : glyphs) s += g.second;
        return s;
    }

    // A library holding packed blocks at its entries: (MediaRef index, bytes, damaged).
    struct Item {
        unsigned index;
        std::string bytes;
        bool damaged = false;
    };
    void Library(const std::vector<Item>& items) {
        // The explicit lengths keep the zero bytes. This header is 35 + 4 = 39 bytes, so the first
        // block starts at offset 39.
        std::string file = std::string(AppName, 35) + std::string("\x0d\0\0\0", 4);
        for (const auto& it : items) {
            pack.InitBuffer();
            pack.Write(it.bytes.data(), unsigned(it.bytes.size()));
            // A failed assertion here leaves only Library. The calling test runs on unless it
            // checks for the failure itself.
            ASSERT_EQ(pack.WriteBuffer("block.tmp"), 0u);
            std::string block = ReadWholeFile("block.tmp").substr(36);
            // Flipping one bit of the first byte makes the block differ from what was packed,
            // while its length and the offsets after it stay right.
            if (it.damaged) block[0] ^= 1;
            // Taken before the block is appended, so the entry points at the block's first byte.
            MediaRef[it.index] = uint32_t(file.size());
            file += block;
        }
        WriteWholeFile("Data/Drovek.dat", file);
        theApp.lib = fopen("Data/Drovek.dat", "rb");
        ASSERT_NE(theApp.lib, nullptr);
    }
};
