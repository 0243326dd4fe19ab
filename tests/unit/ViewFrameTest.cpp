/*
 * Checks the drawing of the game view: which floor frame a tile value selects, where moving
 * objects land, which tiles also cover the objects, and when a frame is skipped. Cells are 32
 * pixels, the view shows 25 x 18 of them below a bar of 24 pixels, and sheets hold 16 frames per
 * row. DrawFloor, DrawObjects and DrawOverlays are tested alone first, then DrawView, which runs
 * them in that order, with a level from the real builder.
 */
#include "ViewFixture.h"
#include "World.h"

namespace {

using ViewFrame = ViewTest;

// View cell (3, 2) with the view at (1, 1): level cell 3 x 128 + 4, drawn at (96, 88).
constexpr int CELL32 = 3 * 128 + 4;

TEST_F(ViewFrame, FloorTileByValue) {
    // A plain frame is at (tile mod 16, tile / 16) x 32: 23 = 16 + 7 gives (224, 32). Animated
    // tiles go down one row every 8 ticks through four frames, so tick 24 adds 96. At tick 31 the
    // wave gives (224 + 96) mod 128 = 64. With Detail off a is 0, but the wave keeps the offset of
    // its place.
    const struct {
        uint16_t tile;
        uint32_t detail, tick;
        const CSprite* sheet;
        int sx, sy;
    } cases[] = {
        {0xFFFF, 1, 0, &backdrop, 96, 88},  // the same rectangle of the picture
        {0, 1, 0, &face, 0, 380},
        {1, 1, 0, &face, 0, 380},
        {0x8000, 1, 0, &face, 0, 380},
        {0xFFFE, 1, 0, &face, 0, 380},
        {23, 1, 8, &tiles, 224, 32},
        {447, 1, 8, &tiles, 480, 864},   // static, just below the animated rows
        {528, 1, 8, &tiles, 0, 1056},
        {448, 1, 16, &tiles, 0, 896 + 64},
        {527, 1, 24, &tiles, 480, 1024 + 96},
        {527, 0, 24, &tiles, 480, 1024},  // Detail off: no animation
        // The wave at column 4, row 3: ((4 + 3) x 32 + a) mod 128.
        {460, 1, 0, &tiles, 384, 896 + 96},
        {460, 1, 8, &tiles, 384, 896},
        {460, 1, 31, &tiles, 384, 896 + 64},
        {460, 0, 8, &tiles, 384, 896 + 96},
    };
    for (const auto& c : cases) {
        rec.blits.clear();
        theApp.detail = c.detail;
        Screen.tick = c.tick;
        // Values from 0x8000 up become negative here, which is how a cell holds an overlay. Except
        // for 0xFFFF they get the plain floor of tiles 0 and 1.
        Tile[CELL32] = (int16_t)c.tile;
        DrawFloor(AnimPhase());
        ASSERT_EQ(rec.blits.size(), 450u);
        // The floor goes row by row, so view cell (3, 2) is blit 2 x 25 + 3.
        const BlitRecord& b = rec.blits[2 * 25 + 3];
        EXPECT_EQ(b.src, c.sheet->surface) << c.tile;
        Expect(b, c.sx, c.sy, 32, 32, 96, 88, false);
    }
    // A frame past the 16-bit source range draws nothing rather than another frame.
    rec.blits.clear();
    // Row 2047 of the sheet would start at 65504, beyond 32767. The other 449 cells are still
    // drawn.
    Tile[CELL32] = 0x7FFF;
    DrawFloor(0);
    EXPECT_EQ(rec.blits.size(), 449u);
}

TEST_F(ViewFrame, ScrolledViewCutsTheEdgeCells) {
    // An offset brings in one more column or row and cuts both edges. With 5, the first column
    // loses 5 and keeps 27, and the 26th starts at 25 x 32 - 5 = 795 with 5 left on the screen.
    // With 7 rows down, the last row starts at 24 + 18 x 32 - 7 = 593.
    const struct {
        int8_t px, py;
        size_t count;
        int firstSx, firstSy, firstW, firstH;
        int lastDx, lastDy, lastW, lastH;
    } cases[] = {
        {0, 0, 25 * 18, 0, 380, 32, 32, 768, 568, 32, 32},
        {5, 0, 26 * 18, 5, 380, 27, 32, 795, 568, 5, 32},
        {0, 7, 25 * 19, 0, 387, 32, 25, 768, 593, 32, 7},
        {31, 31, 26 * 19, 31, 411, 1, 1, 769, 569, 31, 31},
    };
    for (const auto& c : cases) {
        rec.blits.clear();
        gui.viewdx = c.px;
        gui.viewdy = c.py;
        DrawFloor(0);
        ASSERT_EQ(rec.blits.size(), c.count) << int(c.px) << "," << int(c.py);
        Expect(rec.blits.front(), c.firstSx, c.firstSy, c.firstW, c.firstH, 0, 24, false);
        const BlitRecord& last = rec.blits.back();
        Expect(last, 0, 380, c.lastW, c.lastH, c.lastDx, c.lastDy, false);
    }
}

TEST_F(ViewFrame, ObjectsAtTheirPixelOffsets) {
    // The offset is step times the direction: 1 is right, 128 is down, negative values are the
    // opposite way, and 2 and 256 count double. An object in the row above with step 10 down
    // starts at 24 - 32 + 10 = 2, so 22 rows are hidden by the bar: source 32 + 22 = 54, height
    // 10.
    const struct {
        int col, row;   // relative to the view's origin
        int8_t step;
        int32_t movedir;
        uint16_t anim;
        int8_t px, py;
        bool drawn;
        int dx, dy, sx, sy, w, h;
    } cases[] = {
        {0, 0, 0, 0, 17, 0, 0, true, 0, 24, 32, 32, 32, 32},
        {3, 2, 5, 1, 17, 0, 0, true, 101, 88, 32, 32, 32, 32},
        {3, 2, 5, -1, 17, 0, 0, true, 91, 88, 32, 32, 32, 32},
        {3, 2, 5, 128, 17, 0, 0, true, 96, 93, 32, 32, 32, 32},
        {3, 2, -15, -128, 17, 0, 0, true, 96, 103, 32, 32, 32, 32},
        {3, 2, 3, 256, 17, 0, 0, true, 96, 94, 32, 32, 32, 32},   // doubled moves
        {3, 2, 3, 2, 17, 0, 0, true, 102, 88, 32, 32, 32, 32},
        {3, 2, 0, 0, 300, 4, 6, true, 92, 82, 384, 576, 32, 32},
        {3, -1, 10, 128, 17, 0, 0, true, 96, 24, 32, 54, 32, 10},  // row above, moving down
        {3, -1, 0, 0, 17, 0, 0, false, 0, 0, 0, 0, 0, 0},
        {3, 18, 0, 0, 17, 0, 0, false, 0, 0, 0, 0, 0, 0},
        {3, 18, -15, 128, 17, 0, 0, true, 96, 585, 32, 32, 32, 15},
        {25, 4, 0, 0, 17, 0, 0, false, 0, 0, 0, 0, 0, 0},
        {25, 4, 0, 0, 17, 4, 0, true, 796, 152, 32, 32, 4, 32},
        {-1, 4, 5, 1, 17, 0, 0, false, 0, 0, 0, 0, 0, 0},   // left of the origin: never drawn
        {3, 2, 0, 0, 0, 0, 0, false, 0, 0, 0, 0, 0, 0},     // anim 0
        {3, 20, -15, -128, 17, 0, 0, false, 0, 0, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        rec.blits.clear();
        gui.viewdx = c.px;
        gui.viewdy = c.py;
        CMobile& m = mob[1];
        // The same slot serves each case, so it is wiped first.
        m = CMobile{};
        // Adding 1 for the view's origin keeps -1 valid: it is row or column 0 of the level.
        m.cell = (uint32_t)((1 + c.row) * 128 + 1 + c.col);
        m.step = c.step;
        m.movedir = c.movedir;
        m.anim = c.anim;
        m.actor = A_Boulder;
        lastmob = 2;
        DrawObjects();
        // The step is cast because an int8_t would print as a character.
        SCOPED_TRACE(testing::Message() << c.col << "," << c.row << " step " << int(c.step) << " dir " << c.movedir);
        if (!c.drawn) {
            EXPECT_TRUE(rec.blits.empty());
            continue;
        }
        ASSERT_EQ(rec.blits.size(), 1u);
        EXPECT_EQ(rec.blits[0].src, tiles.surface);
        Expect(rec.blits[0], c.sx, c.sy, c.w, c.h, c.dx, c.dy, true);
    }
}

TEST_F(ViewFrame, LaterObjectsCoverEarlierOnes) {
    for (int n = 1; n <= 3; n++) {
        mob[n] = CMobile{};
        mob[n].cell = 2 * 128 + 2;
        // Frame 16 x n is the first one in sheet row n, so the source y tells which object was
        // drawn.
        mob[n].anim = (uint16_t)(16 * n);
        mob[n].actor = A_Boulder;
    }
    lastmob = 4;
    DrawObjects();
    ASSERT_EQ(rec.blits.size(), 3u);
    for (int n = 0; n < 3; n++) EXPECT_EQ(rec.blits[n].from.y, 32 * (n + 1));
}

TEST_F(ViewFrame, OverlaysOverTheObjects) {
    // An overlay is the negated value: ~23 is -24, so frame 24 = 16 + 8 at (256, 32). -1 has none,
    // since it already stands for the picture, and positive tiles are floor only.
    const struct {
        uint16_t tile;
        uint32_t tick;
        bool drawn;
        int sx, sy;
    } cases[] = {
        {(uint16_t)~23, 0, true, 256, 32},   // an opened exit: tile 23 + 1 over the objects
        {0xFFFE, 0, true, 64, 0},
        {0xFFFF, 0, false, 0, 0},
        {1, 0, false, 0, 0},
        {460, 0, false, 0, 0},
        // Animated overlays take the wave phase: column 4, row 3 as above.
        {(uint16_t)(0x10000 - 449), 0, true, 32, 896 + 96},
        {(uint16_t)(0x10000 - 449), 8, true, 32, 896},
    };
    for (const auto& c : cases) {
        rec.blits.clear();
        Screen.tick = c.tick;
        Tile[CELL32] = (int16_t)c.tile;
        DrawOverlays(AnimPhase());
        if (!c.drawn) {
            EXPECT_TRUE(rec.blits.empty()) << c.tile;
            continue;
        }
        ASSERT_EQ(rec.blits.size(), 1u) << c.tile;
        Expect(rec.blits[0], c.sx, c.sy, 32, 32, 96, 88, true);
    }
}

TEST_F(ViewFrame, WhetherAFrameIsDrawn) {
    // A frame is skipped when replay and fast replay are both set. The demo flag brings it back
    // unless fast run is set too, and restart also brings it back.
    const struct {
        uint32_t flags;
        bool drawn;
    } cases[] = {
        {0, true},
        {RF_REPLAY, true},
        {RF_FASTREPLAY, true},
        {RF_REPLAY | RF_FASTREPLAY, false},
        {RF_REPLAY | RF_FASTREPLAY | RF_DEMO, true},
        {RF_REPLAY | RF_FASTREPLAY | RF_DEMO | RF_FASTRUN, false},
        {RF_REPLAY | RF_FASTREPLAY | RF_RESTART, true},
    };
    for (const auto& c : cases) {
        rec.blits.clear();
        room.runflags = c.flags;
        DrawView();
        EXPECT_EQ(!rec.blits.empty(), c.drawn) << std::hex << c.flags;
    }
}

TEST_F(ViewFrame, FreezeStopsTheAnimations) {
    Screen.tick = 24;
    room.freezetimer = 100;
    Tile[CELL32] = 448;
    DrawView();
    // DrawView itself sets the tick to 0 while the freeze lasts. At tick 24 the tile would have
    // come from 896 + 96.
    EXPECT_EQ(Screen.tick, 0u);
    EXPECT_TRUE(Has(tiles, 0, 896, 32, 32, 96, 88, false));
}

// A small level through the real build: floor first, then the objects in
// index order, the overlays, and the status bar over everything.
TEST_F(ViewFrame, SmallLevelFrame) {
    ASSERT_TRUE(world::BuildLevel({
        "#####",
        "#1o*#",
        "#E..#",
        "#####",
    }));
    // At takes column, then row. This is view cell (1, 2), which gives (32, 88) for the overlay
    // below.
    Tile[world::At(2, 3)] = (int16_t)~23;   // an overlay on an exit
    // The positions expected below hold for this origin without scrolling, so the view is set
    // after the build.
    gui.viewx = gui.viewy = 1;
    gui.viewdx = gui.viewdy = 0;
    rec.blits.clear();
    DrawView();
    // The floor, at least three objects, the overlay and the two strips; the indices below rely on
    // it.
    ASSERT_GE(rec.blits.size(), 450u + 3 + 1 + 2);
    // Floor: one opaque blit per view cell, row by row.
    for (size_t n = 0; n < 450; n++) {
        EXPECT_FALSE(rec.blits[n].keyed);
        EXPECT_EQ(rec.blits[n].dx, int(n % 25) * 32);
        EXPECT_EQ(rec.blits[n].dy, 24 + int(n / 25) * 32);
    }
    // Objects, each from its anim frame, keyed, at its cell.
    std::vector<BlitRecord> objects(rec.blits.begin() + 450, rec.blits.begin() + 450 + (lastmob - 1));
    for (int n = 1; n < lastmob; n++) {
        const BlitRecord& b = objects[n - 1];
        const CMobile& m = mob[n];
        int col = (int)(m.cell % 128) - 1, row = (int)(m.cell / 128) - 1;
        EXPECT_EQ(b.src, tiles.surface);
        // There is no step in the expected position, as nothing has moved yet.
        Expect(b, (m.anim % 16) * 32, (m.anim / 16) * 32, 32, 32, 32 * col, 24 + 32 * row, true);
    }
    // Then the overlay, then the status bar's two opaque strips.
    const BlitRecord& overlay = rec.blits[450 + lastmob - 1];
    Expect(overlay, 256, 32, 32, 32, 32, 24 + 64, true);
    const BlitRecord& strip = rec.blits[450 + lastmob];
    EXPECT_EQ(strip.src, face.surface);
    Expect(strip, 115, 512, 400, 24, 0, 0, false);
}

}  // namespace
