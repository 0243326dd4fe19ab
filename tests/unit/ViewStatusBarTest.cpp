/*
 * Checks the status bar blit by blit, in drawing order: background, time, items needed, then title
 * plate, score or wins, item icons and carried counts as the layout asks. Tests fill room, call
 * DrawStatusBar and compare the blits from face with a list of Piece entries, most of them built
 * by Digit. The bar also changes state: it brings the shown copies up to date after drawing and
 * moves the title plate on, so a second call can differ from the first.
 */
#include "ViewFixture.h"

namespace {

using StatusBar = ViewTest;

// An expected blit: source corner, size, place on the screen, and whether the transparent colour
// is left out.
struct Piece {
    int sx, sy, w, h, dx, dy;
    bool keyed;
};

void ExpectPieces(const std::vector<BlitRecord>& got, const std::vector<Piece>& want) {
    // The order counts as well as the content. This ASSERT leaves just the helper, and the calling
    // test goes on.
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < want.size(); i++) {
        SCOPED_TRACE(i);
        const Piece& p = want[i];
        ExpectBlit(got[i], p.sx, p.sy, p.w, p.h, p.dx, p.dy, p.keyed);
    }
}

// Digit d of the font sheet, its advance ending at x.
Piece Digit(int d, int x) {
    // Advances differ from digit to digit, and the blit is one column wider than the advance. A 0
    // ending at 73 has advance 11, so it starts at 62 and is 12 wide.
    const int advance = (int)Screen.glyphs['0' + d];
    return {20 * d, 20, advance + 1, 20, x - advance, 2, true};
}

TEST_F(StatusBar, NumbersEndAtTheirRightEdge) {
    const struct {
        int x;
        uint32_t n;
        // Numbers are drawn from the right: 120 at 780 puts the 0 at 769, the 2 at 759 and the 1
        // at 751. The largest case does not fit a signed 32-bit number.
        std::vector<int> digits;   // from the last digit
        std::vector<int> lefts;
    } cases[] = {
        {73, 0, {0}, {62}},
        {780, 120, {0, 2, 1}, {769, 759, 751}},
        {220, 9999, {9, 9, 9, 9}, {210, 200, 190, 180}},
        {440, 4000000000u, {0, 0, 0, 0, 0, 0, 0, 0, 0, 4}, {429, 418, 407, 396, 385, 374, 363, 352, 341, 330}},
    };
    for (const auto& c : cases) {
        rec.blits.clear();
        DrawNumber(c.x, c.n);
        // Each digit ends where the one after it starts.
        std::vector<Piece> want;
        int x = c.x;
        for (size_t i = 0; i < c.digits.size(); i++) {
            want.push_back(Digit(c.digits[i], x));
            // Digit takes its widths from the same glyph table as the drawing, so these fixed
            // columns catch a change in the table itself.
            EXPECT_EQ(want[i].dx, c.lefts[i]);
            x = want[i].dx;
        }
        ExpectPieces(From(face), want);
    }
}

TEST_F(StatusBar, OnePlayerLayout) {
    // Time counts in 256ths and is rounded down, so the 255 left over does not show.
    room.timeleft = 30 * 256 + 255;
    room.needed = 7;
    room.shownneeded = 9;
    room.score = 1234;
    room.plr[0].items = 0x10 | 0x40 | (0x10 << 15);
    room.plr[0].carried = 3;
    titley = 0;
    // The plate moves on ticks divisible by 8; tick 1 keeps titley at 0 for the check at the end.
    Screen.tick = 1;
    DrawStatusBar();
    // The icons fill places 19 apart in the order of their bits, without gaps for items not held.
    // The needed count shows the old 9, not 7.
    ExpectPieces(From(face), {
        {115, 512, 400, 24, 0, 0, false}, {115, 536, 400, 24, 400, 0, false},
        Digit(0, 780), Digit(3, 769),                       // 30 units of time
        Digit(9, 73),                                       // the shown items needed
        {0, 514, 114, 17, 343, 3, true},                    // the title plate
        Digit(4, 220), Digit(3, 209), Digit(2, 199), Digit(1, 189),
        {20, 226, 16, 16, 500, 2, true}, {60, 226, 16, 16, 519, 2, true}, {20, 243, 16, 16, 538, 2, true},
        {0, 226, 20, 16, 250, 2, true}, Digit(3, 290),
    });
    // The shown copies take the current values after the numbers are drawn.
    EXPECT_EQ(room.shownneeded, 7u);
    EXPECT_EQ(room.plr[0].shownitems, room.plr[0].items);
    EXPECT_EQ(titley, 0u);
}

TEST_F(StatusBar, TwoPlayerLayouts) {
    room.runflags = RF_TWOPLAYERS;
    room.timeleft = 255;
    room.score = 50;
    room.plr[0].items = 0x10 | 0x20;
    room.plr[1].items = 0x10 << 16;
    room.plr[0].carried = 2;
    room.plr[0].wins = 12;
    room.plr[1].wins = 3;
    DrawStatusBar();
    // Here the places are 18 apart, and player one's run leftwards from 625. Player two carries
    // nothing yet, so neither picture nor number is expected for that side.
    std::vector<Piece> icons = {
        {20, 226, 16, 16, 625, 2, true}, {40, 226, 16, 16, 607, 2, true},   // player one, leftwards
        {20, 243, 16, 16, 165, 2, true},                                    // player two
        {0, 226, 20, 16, 665, 1, true}, Digit(2, 705),
    };
    std::vector<Piece> want = {
        {115, 512, 400, 24, 0, 0, false}, {115, 536, 400, 24, 400, 0, false},
        Digit(0, 780), Digit(0, 73), Digit(0, 440), Digit(5, 429),
    };
    want.insert(want.end(), icons.begin(), icons.end());
    ExpectPieces(From(face), want);

    rec.blits.clear();
    // Game mode 5 replaces the score with the wins: 3 for player two ending at 380 and 12 for
    // player one ending at 430.
    room.gamemode = 5;
    room.plr[1].carried = 1;
    DrawStatusBar();
    want = {
        {115, 512, 400, 24, 0, 0, false}, {115, 536, 400, 24, 400, 0, false},
        Digit(0, 780), Digit(0, 73), Digit(3, 380), Digit(2, 430), Digit(1, 420),
    };
    want.insert(want.end(), icons.begin(), icons.end());
    want.push_back({0, 226, 20, 16, 95, 1, true});
    want.push_back(Digit(1, 135));
    ExpectPieces(From(face), want);
}

TEST_F(StatusBar, TimeShown) {
    const struct {
        uint32_t flags, timeleft, freeze, shown;
    } cases[] = {
        {0, 0x1E00 + 255, 0, 30}, {0, 255, 0, 0},
        {0, 5000, 1, 1}, {0, 5000, 256, 1}, {0, 5000, 257, 2},
        {RF_DEMO, 0x1E00, 0, 0},
    };
    for (const auto& c : cases) {
        rec.blits.clear();
        room.runflags = c.flags;
        room.timeleft = c.timeleft;
        // A running freeze timer takes the place of the time and is rounded up: 256 shows 1 and
        // 257 shows 2, whereas 5000 units of time would show 19.
        room.freezetimer = c.freeze;
        DrawStatusBar();
        std::vector<BlitRecord> b = From(face);
        ASSERT_GE(b.size(), 3u);
        // The last digit of the time, ending at 780.
        EXPECT_EQ(b[2].from.x, 20 * int(c.shown % 10)) << c.timeleft << " " << c.freeze;
    }
}

TEST_F(StatusBar, ItemsNeededShownOneFrameLate) {
    room.needed = 4;
    room.shownneeded = 6;
    DrawStatusBar();
    // Index 3 follows the two background halves and a single digit of time, so it holds only while
    // the time shown is below 10.
    EXPECT_EQ(From(face)[2 + 1].from.x, 20 * 6);
    rec.blits.clear();
    DrawStatusBar();
    EXPECT_EQ(From(face)[2 + 1].from.x, 20 * 4);
    // Game mode 3 counts the targets themselves.
    rec.blits.clear();
    room.gamemode = 3;
    room.needed = 2;
    room.shownneeded = 8;
    DrawStatusBar();
    EXPECT_EQ(From(face)[2 + 1].from.x, 20 * 2);
}

TEST_F(StatusBar, TitlePlateScrolls) {
    const struct {
        uint32_t t;
        // The source row rises from 514 to 533 over steps 0 to 19, holds until 30, falls as 514 +
        // 49 - t, and rests at 514 from 49 to 89. Step 31 gives 532.
        int sy;
    } phases[] = {{0, 514}, {19, 533}, {20, 533}, {30, 533}, {31, 532}, {48, 515}, {49, 514}, {89, 514}};
    for (const auto& p : phases) {
        rec.blits.clear();
        titley = p.t;
        Screen.tick = 3;
        DrawStatusBar();
        EXPECT_TRUE(Has(face, 0, p.sy, 114, 17, 343, 3, true)) << p.t;
        EXPECT_EQ(titley, p.t);
    }
    const struct {
        uint32_t t, tick, freeze, after;
    } steps[] = {{0, 8, 0, 1}, {89, 0, 0, 0}, {5, 16, 10, 5}, {5, 9, 0, 5}};
    for (const auto& s : steps) {
        titley = s.t;
        Screen.tick = s.tick;
        room.freezetimer = s.freeze;
        DrawStatusBar();
        EXPECT_EQ(titley, s.after) << s.t << " tick " << s.tick;
    }
}

}  // namespace
