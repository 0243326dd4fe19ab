/*
 * Checks the handlers that feed ticks, draws, keys and mouse events into the game, then the
 * picture lookups and the string table. The Hooks tests set the globals theApp and gui, call a
 * handler and read the same globals back, which is why the fixture resets the app around each
 * test. A keydown entry is set by a press and cleared by a release, by opening or closing the core
 * menu or, outside play, by the next tick or draw. The other tests need no fixture: they compare
 * computed pictures with tables, or fill StrTable with BuildStrTable and read it through Str.
 */
#include <gtest/gtest.h>
#include <cstring>
#include <string>
#include "Drovek.h"
#include "Room.h"
#include "FakePlatform.h"

namespace {

// Global because Step takes no arguments and still has to report to the test.
int steps = 0;
int stop_at = 0;  // the step that sets key 511, 0 for none
// Passed to PlayTick as the work of one step. Raising key 511 in step stop_at asks for an end
// after that step.
void Step() {
    ++steps;
    if (steps == stop_at) theApp.keys[511] = 1;
}

class Hooks : public ::testing::Test {
protected:
    void SetUp() override {
        ResetApp();
        gui.mask = 0;
        steps = stop_at = 0;
    }
    void TearDown() override { ResetApp(ST_STARTUP); }
};

}  // namespace

TEST_F(Hooks, PlayTickSteps) {
    // A tick runs 4 steps, or 32 with F5 (key 286) held. A fast run makes up to 2048 whatever F5
    // says and ends early on key 511: raised in step 700, it gives 700.
    const struct { uint32_t flags; bool f5; int stop; unsigned expect; } cases[] = {
        {0, false, 0, 4},
        {0, true, 0, 32},
        {RF_DEMO, true, 0, 4},                  // F5 does nothing in the attract demo
        {RF_FASTRUN, false, 0, 2048},
        {RF_FASTRUN | RF_DEMO, true, 0, 2048},
        {RF_FASTRUN, false, 700, 700},
        {RF_FASTRUN, false, 1, 1},
    };
    for (const auto& c : cases) {
        ResetApp(ST_RUNNING);
        steps = 0;
        stop_at = c.stop;
        theApp.keys[286] = c.f5;
        EXPECT_EQ(PlayTick(c.flags, Step), c.expect) << c.flags << c.f5;
        EXPECT_EQ(steps, int(c.expect));
        // PlayTick has to clear the stop key itself, or a later fast run would end on the old
        // request.
        EXPECT_EQ(theApp.keys[511], 0);
    }
}

TEST_F(Hooks, ScreensSeeEachPressOnce) {
    for (int draw = 0; draw < 2; ++draw) {
        std::memset(theApp.keydown, 1, sizeof theApp.keydown);
        if (draw) {
            theApp.HandleDraw();
        } else {
            theApp.HandleTick();
        }
        // The hooks clear 0 to 254; the title menu's logic step clears more itself.
        for (int i = 0; i < 512; ++i) {
            // In the tick pass the entries from 255 up are not checked, as the menu may clear
            // them; in the draw pass they must keep their 1.
            if (i < 255 || draw) {
                EXPECT_EQ(theApp.keydown[i], i < 255 ? 0 : 1) << i << draw;
            }
        }
    }
    // In play the entries follow the keys.
    theApp.state = ST_RUNNING;
    std::memset(theApp.keydown, 0, sizeof theApp.keydown);
    theApp.keydown[65] = 1;
    theApp.HandleTick();
    theApp.HandleDraw();
    EXPECT_EQ(theApp.keydown[65], 1);
}

TEST_F(Hooks, KeysAndMouse) {
    theApp.HandleKeyPress(284, 3);  // F3: the options page, nothing else
    EXPECT_EQ(theApp.coremode, 1001u);
    // F3 is dealt with before a press is recorded, so neither the entry nor the mask 3 passed with
    // it is stored.
    EXPECT_EQ(theApp.keydown[284], 0);
    EXPECT_EQ(gui.mask, 0u);
    theApp.HandleKeyPress(65, 2);
    EXPECT_EQ(theApp.keydown[65], 1);
    EXPECT_EQ(gui.mask, 2u);
    theApp.HandleKeyUp(65, 0);
    EXPECT_EQ(theApp.keydown[65], 0);
    EXPECT_EQ(gui.mask, 0u);
    theApp.HandleKeyPress(600, 0);  // no such entry: ignored
    theApp.HandleMouseClick(210, 9);
    EXPECT_EQ(gui.button, 210u);
    EXPECT_EQ(gui.mask, 9u);
    // A release sets the button to 0 but still takes over the mask that comes with it.
    theApp.HandleMouseUnClk(210, 1);
    EXPECT_EQ(gui.button, 0u);
    EXPECT_EQ(gui.mask, 1u);
    theApp.HandleMouseMove(795, 599, 4);
    // Both coordinates share one number, y in the upper 16 bits and x in the lower: 599 * 65536 +
    // 795 = 39256859.
    EXPECT_EQ(gui.mouse, (599u << 16) + 795u);
    EXPECT_EQ(gui.mask, 1u);
}

TEST_F(Hooks, CoreMenuClearsPressedKeys) {
    // Opening and closing both clear entries 0 to 254, so a press made on one side does not act on
    // the other. Entry 255 keeps its value.
    for (bool open : {true, false}) {
        std::memset(theApp.keydown, 1, sizeof theApp.keydown);
        theApp.HandleCoreMenu(open);
        EXPECT_EQ(theApp.keydown[0], 0);
        EXPECT_EQ(theApp.keydown[254], 0);
        EXPECT_EQ(theApp.keydown[255], 1);
    }
}

TEST(Pictures, PtfCodes) {
    // Codes below 2304 are 32-pixel cells of anim, 16 to a row: 2303 = 143 * 16 + 15. From 4096
    // they are 16-pixel cells of minitile. Between them lie 24-pixel cells of editor, 4 to a row:
    // 2457 - 2304 = 153 = 38 * 4 + 1, so column 1, row 38. Codes 2454 to 2456 fall into that range
    // but are larger pictures with result 10, so they must be tested first.
    const struct { uint32_t code; CSprite** sheet; int sx, sy, w, h, dx, dy; bool tr; uint32_t result; } cases[] = {
        {2454, &editor, 176, 608, 160, 120, 400, 50, false, 10},
        {2455, &editor, 8, 608, 160, 120, 400, 50, false, 10},
        {2456, &editor, 0, 278, 130, 92, 120, 50, false, 10},
        {4096, &minitile, 0, 0, 16, 16, 100, 48, true, 0},
        {4096 + 17, &minitile, 16, 16, 16, 16, 100, 48, true, 0},
        {4096 + 255, &minitile, 240, 240, 16, 16, 100, 48, true, 0},
        {2304, &editor, 644, 458, 24, 24, 104, 54, false, 0},
        {2307, &editor, 758, 458, 24, 24, 104, 54, false, 0},
        {2308, &editor, 644, 490, 24, 24, 104, 54, false, 0},
        {2457, &editor, 644 + 38, 458 + 38 * 32, 24, 24, 104, 54, false, 0},
        {4095, &editor, 644 + 3 * 38, 458 + 447 * 32, 24, 24, 104, 54, false, 0},
        {0, &anim, 0, 0, 32, 32, 100, 50, true, 0},
        {17, &anim, 32, 32, 32, 32, 100, 50, true, 0},
        {2303, &anim, 15 * 32, 143 * 32, 32, 32, 100, 50, true, 0},
    };
    for (const auto& c : cases) {
        PtfBlit b = PtfPicture(c.code, 100, 50);
        EXPECT_EQ(b.sheet, c.sheet) << c.code;
        EXPECT_EQ(b.sx, c.sx) << c.code;
        EXPECT_EQ(b.sy, c.sy) << c.code;
        EXPECT_EQ(b.w, c.w) << c.code;
        EXPECT_EQ(b.h, c.h) << c.code;
        EXPECT_EQ(b.dx, c.dx) << c.code;
        EXPECT_EQ(b.dy, c.dy) << c.code;
        EXPECT_EQ(b.transparent, c.tr) << c.code;
        EXPECT_EQ(b.result, c.result) << c.code;
    }
}

TEST(Pictures, PointerFrames) {
    // The frame changes every 8 ticks and repeats after four frames of 16 pixels: 254 / 8 = 31, 31
    // mod 4 = 3, and 512 + 3 * 16 = 560.
    const struct { uint32_t ticks, x; } cases[] = {{0, 512}, {7, 512}, {8, 528}, {16, 544}, {24, 560}, {32, 512}, {254, 560}};
    for (const auto& c : cases) EXPECT_EQ(PointerFrameX(c.ticks), c.x) << c.ticks;
}

TEST(Strings, TableScanStaysInTheBlock) {
    // The length is given because the block contains zeros. The two in a row form an empty string,
    // which takes up index 2 as a null entry, so "three" keeps index 3.
    const std::string block("title\0one\0\0three\0", 17);
    BuildStrTable(block.data(), block.size());
    EXPECT_STREQ(StrTable[0], "title");
    EXPECT_STREQ(StrTable[1], "one");
    EXPECT_EQ(StrTable[2], nullptr);
    EXPECT_STREQ(StrTable[3], "three");
    for (int i = 4; i < STR_COUNT; ++i) EXPECT_EQ(StrTable[i], nullptr) << i;
    EXPECT_STREQ(Str(1), "one");
    // Str turns a null entry and an index past the table into an empty string, so callers need no
    // check of their own. The last valid index is 671.
    EXPECT_STREQ(Str(2), "");
    EXPECT_STREQ(Str(671), "");
    EXPECT_STREQ(Str(672), "");
    EXPECT_STREQ(Str(100000), "");

    // A full table of 672 strings.
    std::string full;
    // The terminator is added as a string of length 1, since appending the literal "\0" would add
    // nothing.
    for (int i = 0; i < STR_COUNT; ++i) full += "s" + std::to_string(i) + std::string(1, '\0');
    BuildStrTable(full.data(), full.size());
    EXPECT_STREQ(Str(0), "s0");
    EXPECT_STREQ(Str(644), "s644");
    EXPECT_STREQ(Str(671), "s671");

    // An empty block also clears the entries of the table before it.
    BuildStrTable(nullptr, 0);
    EXPECT_EQ(StrTable[0], nullptr);
}
