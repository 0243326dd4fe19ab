// The Windows program's keyboard and mouse messages as the game sees them.
#include <gtest/gtest.h>
#include <cstring>
#include "Drovek.h"
#include "Graphics.h"
#include "Kernel.h"
#include "WinInput.h"

namespace {

// Packs a position as a mouse message carries it: row in the high half, column in the low half.
// The cast through 16 bits keeps a negative row from spilling out; -30 becomes 0xFFE2.
uint32_t Pos(uint32_t x, int32_t y) { return (static_cast<uint32_t>(static_cast<uint16_t>(y)) << 16) | (x & 0xFFFF); }

class WinInput : public ::testing::Test {
protected:
    // The tests share the global theApp, gui and Screen, so a held key or button would leak from
    // one test into the next. A coremode of 0 sends input to the game, and the null lib matters to
    // the F10 check.
    void SetUp() override {
        std::memset(theApp.keydown, 0, sizeof theApp.keydown);
        theApp.keys = theApp.keydown;
        theApp.coremode = 0;
        theApp.modmask = theApp.coremods = 0;
        theApp.corekey = theApp.corebutton = 0;
        theApp.state = ST_TITLE;
        theApp.lib = nullptr;
        gui.button = gui.mask = gui.mouse = 0;
    }
    // Some tests end with coremode at 1001; clearing it keeps later tests in the same program out
    // of the core menu.
    void TearDown() override {
        theApp.coremode = 0;
        std::memset(theApp.keydown, 0, sizeof theApp.keydown);
    }
};

}  // namespace

TEST(WinKeypad, DigitsBecomeTheNavigationKeys) {
    // Indexed by the digit, whose key code is 96 plus the digit: 8 gives 38 (Up) and 5 gives 32
    // (Space). The codes 95 and 106 tested below lie just outside this range.
    const uint32_t expected[10] = {45, 35, 40, 34, 37, 32, 39, 36, 38, 33};
    for (uint32_t d = 0; d < 10; d++) EXPECT_EQ(KeypadKey(96 + d), expected[d]) << d;
    // Navigation keys (Num Lock off), letters and Return pass unchanged.
    for (uint32_t vk : {38u, 33u, 65u, 90u, 13u, 106u, 95u}) EXPECT_EQ(KeypadKey(vk), vk);
}

TEST(WinMouseRemap, FrameMessagesBecomeClientMessagesMovedIntoThePicture) {
    // Frame messages move up by 0x160, as from 0xA1 to 0x201, and positions move by 3 columns and
    // 22 rows. The row counts as signed: -30 becomes -8.
    const struct {
        uint32_t msg, lparam, wantMsg, wantLparam;
        bool changed;
    } cases[] = {
        {0xA0, Pos(10, 5), 0x200, Pos(13, 27), true},     // non-client move
        {0xA1, Pos(0, 0), 0x201, Pos(3, 22), true},       // non-client left down
        {0xA3, Pos(100, 7), 0x203, Pos(103, 29), true},   // non-client double-click
        {0xA9, Pos(1, 1), 0x209, Pos(4, 23), true},
        {0x201, Pos(400, 300), 0x201, Pos(403, 322), true},
        {0x200, Pos(5, -30), 0x200, Pos(8, -8), true},     // above the window
        {0x100, Pos(1, 1), 0x100, Pos(1, 1), false},       // a key message
        {0x20A, Pos(1, 1), 0x20A, Pos(1, 1), false},       // the wheel is not moved
    };
    for (const auto& c : cases) {
        // RemapMouse changes both arguments in place, so it gets copies and the table keeps the
        // input.
        uint32_t msg = c.msg, lp = c.lparam;
        EXPECT_EQ(RemapMouse(msg, lp), c.changed) << std::hex << c.msg;
        EXPECT_EQ(msg, c.wantMsg) << std::hex << c.msg;
        EXPECT_EQ(lp, c.wantLparam) << std::hex << c.msg;
    }
}

TEST_F(WinInput, LeftDoubleClickReachesTheGameAsAMiddleClick) {
    WinMouse(WM_LBUTTONDBLCLK_, Pos(10, 10));
    EXPECT_EQ(gui.button, 211u);
    EXPECT_EQ(theApp.modmask & 8, 8u);
    // The release is a left one, yet it has to end the middle click too, or the game would go on
    // seeing code 211 and mask bit 8 as held.
    WinMouse(WM_LBUTTONUP_, Pos(10, 10));
    EXPECT_EQ(gui.button, 0u);
    EXPECT_EQ(theApp.modmask & 8, 0u);
}

TEST_F(WinInput, ButtonsGiveTheirMouseCodes) {
    const struct {
        uint32_t msg, code;
    } cases[] = {{WM_LBUTTONDOWN_, 209}, {WM_RBUTTONDOWN_, 210}, {WM_RBUTTONDBLCLK_, 210},
                 {WM_MBUTTONDOWN_, 211}, {WM_MBUTTONDBLCLK_, 211}};
    for (const auto& c : cases) {
        // Cleared so that a code left by the case before cannot satisfy the check.
        gui.button = 0;
        WinMouse(c.msg, Pos(1, 1));
        EXPECT_EQ(gui.button, c.code) << std::hex << c.msg;
    }
}

TEST_F(WinInput, MoveGivesThePositionWithASignedRow) {
    WinMouse(WM_MOUSEMOVE_, Pos(640, 480));
    EXPECT_EQ(gui.mouse, (480u << 16) + 640u);
    EXPECT_EQ(Screen.mousex, 640u);
    EXPECT_EQ(Screen.mousey, 480u);
}

TEST_F(WinInput, InTheCoreMenuADoubleClickIsASecondLeftClick) {
    // Any button now belongs to the core menu: its code goes to corebutton and gui.button stays 0.
    theApp.coremode = 1001;
    WinMouse(WM_LBUTTONDBLCLK_, Pos(10, 10));
    EXPECT_EQ(theApp.corebutton, 209u);
    EXPECT_EQ(gui.button, 0u);
    WinMouse(WM_LBUTTONUP_, Pos(10, 10));
    EXPECT_EQ(theApp.corebutton, 0u);
    WinMouse(WM_MOUSEMOVE_, Pos(30, 40));
    EXPECT_EQ(Screen.mousex, 30u);
    EXPECT_EQ(Screen.mousey, 40u);
    // Moves still update the Screen position in the core menu, but gui.mouse keeps the 0 from
    // SetUp.
    EXPECT_EQ(gui.mouse, 0u);
}

TEST_F(WinInput, KeypadKeysSetAndClearTheirNavigationEntry) {
    WinKey(true, 104);  // keypad 8
    EXPECT_EQ(theApp.keydown[38], 1);
    EXPECT_EQ(theApp.keydown[104], 0);
    // The release must be translated like the press, or entry 38 would stay set and the key would
    // seem stuck.
    WinKey(false, 104);
    EXPECT_EQ(theApp.keydown[38], 0);
}

TEST_F(WinInput, ModifiersKeepTheirMaskBits) {
    WinKey(true, 16);
    WinKey(true, 17);
    // Shift (16) is bit 1 and Ctrl (17) is bit 2; releasing one must leave the other's bit alone.
    EXPECT_EQ(theApp.modmask, 3u);
    WinKey(false, 16);
    EXPECT_EQ(theApp.modmask, 2u);
    WinKey(false, 17);
    EXPECT_EQ(theApp.modmask, 0u);
}

TEST_F(WinInput, FunctionKeysOfTheShell) {
    WinKey(true, 122);  // F11: the log viewer
    EXPECT_EQ(theApp.coremode, 1000u);
    EXPECT_EQ(theApp.keydown[122], 0);
    // F11 switched to the core menu; without this reset the F10 press would be handled there.
    theApp.coremode = 0;
    WinKey(true, 121);  // F10 without a library ends the program
    EXPECT_EQ(theApp.state, static_cast<uint32_t>(ST_EXITING));
    theApp.state = ST_TITLE;
    WinKey(true, 120);  // F9 goes no further
    EXPECT_EQ(theApp.keydown[120], 0);
}

TEST_F(WinInput, InTheCoreMenuKeysGoToItsKeyAndModifierMask) {
    theApp.coremode = 1001;
    WinKey(true, 16);
    EXPECT_EQ(theApp.coremods, 1u);
    EXPECT_EQ(theApp.modmask, 0u);
    // Keypad keys are translated here as well: 98 becomes 40 (Down), held in corekey until its
    // release.
    WinKey(true, 98);  // keypad 2
    EXPECT_EQ(theApp.corekey, 40u);
    EXPECT_EQ(theApp.keydown[40], 0);
    WinKey(false, 98);
    EXPECT_EQ(theApp.corekey, 0u);
    WinKey(false, 16);
    EXPECT_EQ(theApp.coremods, 0u);
}
