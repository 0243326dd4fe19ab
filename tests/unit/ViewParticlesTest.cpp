#include "ViewFixture.h"

namespace {

using Particles = ViewTest;

// The pixels of a recorded surface.
std::vector<uint32_t>& Pixels(const CSprite& s) { return RecordingScreen::M(s.surface)->px; }

// An object resting in view cell (col, row) with the view at (1, 1).
CMobile Resting(int col, int row) {
    CMobile m{};
    m.cell = (uint32_t)((1 + row) * 128 + 1 + col);
    m.anim = 5;
    m.actor = A_Boulder;
    return m;
}

TEST_F(Particles, WhenPixelizeMakesNone) {
    const struct {
        uint32_t detail, flags;
        bool f5;
        int col, row;
        uint32_t before, after;
    } cases[] = {
        {1, 0, false, 2, 3, 0, 1024},
        {0, 0, false, 2, 3, 0, 0},
        {1, RF_FASTRUN, false, 2, 3, 0, 0},
        {1, 0, true, 2, 3, 0, 0},
        {1, 0, false, 2, 3, PIXEL_COUNT, PIXEL_COUNT},
        {1, 0, false, 2, 3, PIXEL_COUNT - 10, PIXEL_COUNT},   // stops when the table is full
        {1, 0, false, 26, 3, 0, 0},
        {1, 0, false, 2, 20, 0, 0},
        {1, 0, false, -1, 3, 0, 0},
        {1, 0, false, 2, -1, 0, 0},
        {1, 0, false, 25, 19, 0, 0},   // right of and below the screen
    };
    for (const auto& c : cases) {
        theApp.detail = c.detail;
        room.runflags = c.flags;
        theApp.keydown[286] = c.f5;
        pixelcount = c.before;
        CMobile m = Resting(c.col, c.row);
        Pixelize(&m, 5, true);
        EXPECT_EQ(pixelcount, c.after) << c.detail << " " << c.flags << " " << c.f5 << " " << c.col << "," << c.row;
    }
}

TEST_F(Particles, BlackPixelsAreLeftOutUnlessAll) {
    CMobile m = Resting(2, 3);
    Pixelize(&m, 5, false);
    EXPECT_EQ(pixelcount, 0u);
    // Frame 5 lies at (160, 0) of the sheet.
    std::vector<uint32_t>& px = Pixels(tiles);
    px[7 * 512 + 160 + 3] = 0x123456;
    px[31 * 512 + 160 + 31] = 0xABCDEF;
    Pixelize(&m, 5, false);
    ASSERT_EQ(pixelcount, 2u);
    // Columns first; the view cell's top left is (64, 24 + 96).
    EXPECT_EQ(Pixel[0].x, 4u * (64 + 3));
    EXPECT_EQ(Pixel[0].y, 4u * (120 + 7));
    EXPECT_EQ(Pixel[0].color, 0x123456u);
    EXPECT_EQ(Pixel[1].x, 4u * (64 + 31));
    EXPECT_EQ(Pixel[1].y, 4u * (120 + 31));
    EXPECT_EQ(Pixel[1].color, 0xABCDEFu);
    for (uint32_t n = 0; n < pixelcount; n++) {
        EXPECT_GE(Pixel[n].dx, -3);
        EXPECT_LE(Pixel[n].dx, 3);
        EXPECT_GE(Pixel[n].dy, -4);
        EXPECT_LE(Pixel[n].dy, 2);
    }
}

TEST_F(Particles, PixelizeFollowsTheMoveAndTheScreenEdges) {
    std::vector<uint32_t>& px = Pixels(tiles);
    px[160] = 0x10101;   // (0, 0) of frame 5
    const struct {
        int col, row;
        int8_t step;
        int32_t movedir;
        int8_t vx, vy;
        uint32_t x, y;
    } cases[] = {
        {2, 3, 8, -128, 0, 0, 64, 112},
        {2, 3, -8, 128, 0, 0, 64, 112},
        {2, 3, 5, 1, 0, 0, 69, 120},
        {2, 3, 0, 0, 7, 9, 57, 111},
        {2, 0, 0, 0, 0, 20, 64, 4},   // scrolled up into the status bar's rows
    };
    for (const auto& c : cases) {
        pixelcount = 0;
        gui.viewdx = c.vx;
        gui.viewdy = c.vy;
        CMobile m = Resting(c.col, c.row);
        m.step = c.step;
        m.movedir = c.movedir;
        Pixelize(&m, 5, false);
        ASSERT_EQ(pixelcount, 1u) << c.step << " " << c.movedir;
        EXPECT_EQ(Pixel[0].x / 4, c.x);
        EXPECT_EQ(Pixel[0].y / 4, c.y);
    }
    // Near the right edge only the columns on the screen make particles.
    pixelcount = 0;
    gui.viewdx = 10;
    gui.viewdy = 0;
    CMobile m = Resting(25, 3);
    Pixelize(&m, 5, true);
    EXPECT_EQ(pixelcount, 10u * 32);
}

TEST_F(Particles, MotionRemovesWhatLeavesTheScreen) {
    pixelcount = 3;
    Pixel[0] = {8, 400, 1, -3, 0};       // leaves on the left
    Pixel[1] = {400, 400, 2, 1, -1};
    Pixel[2] = {600, 2396, 3, 2, 2};    // stays: 2398 is below 4 x 600
    animcount = 33;
    MoveParticles();
    ASSERT_EQ(pixelcount, 3u);
    pixelcount = 3;
    Pixel[0] = {2, 400, 1, -3, 0};
    Pixel[1] = {400, 400, 2, 1, -1};
    Pixel[2] = {600, 2398, 3, 2, 2};    // leaves at the bottom
    MoveParticles();
    ASSERT_EQ(pixelcount, 1u);
    EXPECT_EQ(Pixel[0].color, 2u);
    EXPECT_EQ(Pixel[0].x, 401u);
    EXPECT_EQ(Pixel[0].y, 399u);
    EXPECT_EQ(Pixel[0].dy, -1);

    // The last particle moved into a hole is moved once, in the same pass.
    pixelcount = 2;
    Pixel[0] = {2, 400, 1, -3, 0};
    Pixel[1] = {400, 400, 2, 1, 0};
    animcount = 64;   // gravity
    MoveParticles();
    ASSERT_EQ(pixelcount, 1u);
    EXPECT_EQ(Pixel[0].x, 401u);
    EXPECT_EQ(Pixel[0].dy, 1);
}

TEST_F(Particles, DrawnIntoTheVideoSurfaceLast) {
    pixelcount = 2;
    Pixel[0] = {4 * 10 + 3, 4 * 20, 0xFF00FF, 0, 0};
    Pixel[1] = {4 * 799, 4 * 599, 0x00FF00, 0, 0};
    DrawParticles();
    std::vector<uint32_t>& screen = RecordingScreen::M(Screen.video)->px;
    EXPECT_EQ(screen[20 * 800 + 10], 0xFF00FFu);
    EXPECT_EQ(screen[599 * 800 + 799], 0x00FF00u);
    EXPECT_EQ(Screen.locked, nullptr);
    // Not in full-screen mode.
    screen.assign(screen.size(), 0);
    Screen.fullscreen = 1;
    DrawParticles();
    EXPECT_EQ(screen[20 * 800 + 10], 0u);
}

TEST_F(Particles, InvertSqueezesTheView) {
    std::vector<uint32_t>& screen = RecordingScreen::M(Screen.video)->px;
    auto fill = [&] {
        for (uint32_t y = 0; y < 600; y++)
            for (uint32_t x = 0; x < 800; x++) screen[y * 800 + x] = y;
    };
    const struct {
        uint32_t timer;
        int kept;   // rows kept in each half
    } cases[] = {{50, 144}, {150, 144}, {100, 0}, {1, 285}, {199, 285}};
    for (const auto& c : cases) {
        fill();
        rec.blits.clear();
        room.inverttimer = c.timer;
        DrawInvert();
        SCOPED_TRACE(c.timer);
        // The k-th kept row of each half lies k rows from the middle line.
        if (c.kept == 144) {
            for (int k = 1; k <= 144; k++) {
                EXPECT_EQ(screen[(311 - k) * 800 + 400], uint32_t(312 - 2 * k));
                EXPECT_EQ(screen[(312 + k) * 800 + 5], uint32_t(311 + 2 * k));
            }
        }
        std::vector<BlitRecord> b = From(face);
        ASSERT_FALSE(b.empty());
        const int rows = 288 - c.kept;
        ExpectBlit(b.front(), 0, 370, 64, rows < 64 ? rows : 64, 0, 24, false);
        size_t half = b.size() / 2;
        ExpectBlit(b[half], 0, 370, 64, rows < 64 ? rows : 64, 0, 312 + c.kept, false);
        int covered = 0;
        for (size_t n = 0; n < half; n++)
            if (b[n].dx == 0) covered += b[n].from.h;
        EXPECT_EQ(covered, rows);
    }
    // No squeeze at the timer's first value, and none without a timer.
    for (uint32_t timer : {200u, 0u}) {
        fill();
        rec.blits.clear();
        room.inverttimer = timer;
        DrawInvert();
        EXPECT_TRUE(rec.blits.empty());
        EXPECT_EQ(screen[23 * 800], 23u);
        EXPECT_EQ(screen[310 * 800], 310u);
    }
}

}  // namespace
