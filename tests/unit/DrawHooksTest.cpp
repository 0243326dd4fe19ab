/*
 * Runs the program's drawing hooks against a backend that records each blit, then compares the
 * recorded rectangles with worked-out ones. The fixture replaces the global screen backend and
 * sprite sheets with its own before each test and puts them back afterwards, so a test only sets
 * the state it needs, clears the records, calls a hook and reads rec.blits. Covered are the mouse
 * pointer, the replay bar, picture codes in text and the building of the half-size tile sheet.
 */
#include <gtest/gtest.h>
#include "Drovek.h"
#include "FakePlatform.h"
#include "Graphics.h"
#include "RecordingScreen.h"
#include "Room.h"

namespace {

// The hooks drawing into a recording screen with small sheets of their own.
class DrawHooks : public ::testing::Test {
protected:
    RecordingScreen rec;
    ScreenBackend* saved = nullptr;
    CSprite font, tiles, mini;
    // The globals point at this fixture's sprites during a test, and those die with it, so the old
    // pointers must be put back.
    CSprite* savedSheets[4];

    void SetUp() override {
        ResetApp(ST_TITLE);
        saved = Screen.backend;
        // Has to come before the video surface and the sheets are created, so that they are made
        // by the recording backend.
        Screen.backend = &rec;
        Screen.video = rec.OpenVideo(800, 600, false);
        Screen.width = 800;
        Screen.height = 600;
        font.Create(640, 700, nullptr, true);
        tiles.Create(64, 40, nullptr, true);
        mini.Create(64, 40, nullptr, true);
        savedSheets[0] = anim;
        savedSheets[1] = editor;
        savedSheets[2] = minitile;
        savedSheets[3] = Screen.font;
        anim = &tiles;
        editor = &font;
        minitile = &mini;
        Screen.font = &font;
        // Drops whatever setting up has recorded, so the tests count only their own blits.
        rec.blits.clear();
    }
    // The order matters: the global pointers leave the sheets before these are destroyed, and
    // surfaces are freed while the recording backend is still in place. The room fields are
    // cleared because the room is global and outlives the test.
    void TearDown() override {
        anim = savedSheets[0];
        editor = savedSheets[1];
        minitile = savedSheets[2];
        Screen.font = savedSheets[3];
        font.Destroy();
        tiles.Destroy();
        mini.Destroy();
        rec.FreeSurface(Screen.video);
        Screen.video = nullptr;
        Screen.width = Screen.height = 0;
        Screen.backend = saved;
        room.runflags = 0;
        room.reclen = 0;
        room.recptr = nullptr;
        ResetApp(ST_STARTUP);
    }
    // Compares the source surface and rectangle, the position and the colour key. The destination
    // surface isn't compared, so a test that cares checks dst itself.
    static void ExpectBlit(const BlitRecord& b, const CSprite& src, int sx, int sy, int w, int h, int dx, int dy,
                           bool keyed) {
        EXPECT_EQ(b.src, src.surface);
        EXPECT_EQ(b.from.x, sx);
        EXPECT_EQ(b.from.y, sy);
        EXPECT_EQ(b.from.w, w);
        EXPECT_EQ(b.from.h, h);
        EXPECT_EQ(b.dx, dx);
        EXPECT_EQ(b.dy, dy);
        EXPECT_EQ(b.keyed, keyed);
    }
};

}  // namespace

TEST_F(DrawHooks, AnimatedPointerIsCutAtTheEdges) {
    // The frame changes every 8 ticks and lies 16 pixels further right: tick 31 is frame 3, so 512
    // + 48 = 560. The 14 by 19 piece is cut to what fits on the screen: at (795, 590) that is 800
    // - 795 = 5 by 600 - 590 = 10. At x = 800 or y = 600 nothing is left to draw.
    const struct { uint32_t x, y, tick; int sx, w, h; bool drawn; } cases[] = {
        {100, 100, 0, 512, 14, 19, true},  {100, 100, 8, 528, 14, 19, true},
        {100, 100, 31, 560, 14, 19, true}, {795, 590, 16, 544, 5, 10, true},
        {799, 599, 0, 512, 1, 1, true},    {800, 10, 0, 0, 0, 0, false},
        {10, 600, 0, 0, 0, 0, false},
    };
    for (const auto& c : cases) {
        rec.blits.clear();
        Screen.mousex = c.x;
        Screen.mousey = c.y;
        Screen.tick = c.tick;
        theApp.HandleDraw();
        // The pointer's frames are the only pieces taken from row 160 of the sheet.
        std::vector<BlitRecord> pointer;
        for (const auto& b : rec.blits)
            if (b.from.y == 160) pointer.push_back(b);
        if (!c.drawn) {
            EXPECT_TRUE(pointer.empty()) << c.x << "," << c.y;
            continue;
        }
        ASSERT_EQ(pointer.size(), 1u) << c.x << "," << c.y;
        ExpectBlit(pointer[0], font, c.sx, 160, c.w, c.h, int(c.x), int(c.y), true);
        EXPECT_EQ(&pointer[0], &pointer.back());
        EXPECT_EQ(rec.blits.back().from.y, 160) << "drawn last";
    }
}

TEST_F(DrawHooks, ReplayBar) {
    theApp.state = ST_RUNNING;
    room.runflags = RF_FASTRUN | RF_FASTREPLAY;
    room.reclen = 100;
    // Half of the record is used, so the bar is 150 * 50 / 100 = 75 pixels long. That takes 19
    // pieces of 4 pixels, the last reaching one pixel beyond.
    room.recptr = room.record + 50;
    theApp.HandleDraw();
    ASSERT_EQ(rec.blits.size(), 19u);  // L = 75: x = 325, 329, ..., 397
    for (size_t i = 0; i < rec.blits.size(); ++i)
        ExpectBlit(rec.blits[i], font, 573, 264, 4, 4, 325 + 4 * int(i), 236, false);

    rec.blits.clear();
    room.runflags = RF_FASTRUN | RF_FASTREPLAY | RF_DEMO;  // the demo shows nothing
    theApp.HandleDraw();
    // Without the replay flag there is no bar either. Both calls draw into the same cleared list,
    // so one check covers them.
    room.runflags = RF_FASTRUN;
    theApp.HandleDraw();
    EXPECT_TRUE(rec.blits.empty());

    // The full length is 150. An empty record gives 0 instead of a division by zero, use beyond
    // the end stays at 150 rather than 300, and 65535 * 150 needs more than 16 bits on the way.
    const struct { unsigned used, len, bar; } lengths[] = {
        {0, 100, 0}, {100, 100, 150}, {1, 3, 50}, {65535, 65535, 150}, {10, 0, 0}, {200, 100, 150},
    };
    for (const auto& l : lengths) EXPECT_EQ(ReplayBarLength(l.used, l.len), l.bar) << l.used << "/" << l.len;
}

TEST_F(DrawHooks, PictureCodes) {
    // All codes are drawn from the position (20, 40). Code 2454 keeps only the y and is centred,
    // (800 - 160) / 2 = 320, and it alone returns something other than 0. Code 33 fits 16 tiles to
    // a row: 33 = 2 * 16 + 1, so column 1 and row 2 give (32, 64). That is outside the small test
    // sheet, but the request is recorded as asked.
    const struct { uint32_t code; CSprite* sheet; int sx, sy, w, h, dx, dy; bool keyed; uint32_t result; } cases[] = {
        {2454, &font, 176, 608, 160, 120, 320, 40, false, 10},
        {2304, &font, 644, 458, 24, 24, 24, 44, false, 0},
        {4096, &mini, 0, 0, 16, 16, 20, 38, true, 0},
        {33, &tiles, 32, 64, 32, 32, 20, 40, true, 0},
    };
    for (const auto& c : cases) {
        rec.blits.clear();
        EXPECT_EQ(theApp.HandlePTFCode(c.code, 20, 40), c.result) << c.code;
        ASSERT_EQ(rec.blits.size(), 1u) << c.code;
        ExpectBlit(rec.blits[0], *c.sheet, c.sx, c.sy, c.w, c.h, c.dx, c.dy, c.keyed);
    }
    // Needs no restoring here, since TearDown resets the pointer.
    anim = nullptr;  // a sheet that failed to load is not drawn
    rec.blits.clear();
    EXPECT_EQ(theApp.HandlePTFCode(5, 0, 0), 0u);
    EXPECT_TRUE(rec.blits.empty());
}

TEST_F(DrawHooks, MinitileCopiesThenHalvesTheTileSheet) {
    tiles.BlitTr(0, 0, 0, 0, 1, 1);  // leave the key on: the copies switch it off
    rec.blits.clear();
    Spr_Minitile(&mini);
    ASSERT_EQ(rec.blits.size(), 1u + 20u + 32u);
    // The whole tile sheet first, as unpacking it again would give.
    ExpectBlit(rec.blits[0], tiles, 0, 0, 64, 40, 0, 0, false);
    EXPECT_EQ(rec.blits[0].dst, mini.surface);
    // Every second row of the tile sheet is kept, so 40 rows become 20. A width of 63 is enough
    // because the column pass reads no further than column 2 * 31 = 62.
    for (int i = 0; i < 20; ++i) {
        ExpectBlit(rec.blits[1 + i], tiles, 0, 2 * i, 63, 1, 0, i, false);
        EXPECT_EQ(rec.blits[1 + i].dst, mini.surface);
    }
    // The columns are halved within the mini sheet itself. Going left to right is what makes that
    // work: column 3 is read from 6, and a source column is never overwritten before its turn.
    for (int j = 0; j < 32; ++j) {
        ExpectBlit(rec.blits[21 + j], mini, 2 * j, 0, 1, 20, j, 0, false);
        EXPECT_EQ(rec.blits[21 + j].dst, mini.surface);
    }
    EXPECT_EQ(mini.width, 64u);  // the sprite keeps its size
    EXPECT_EQ(mini.height, 40u);
}
