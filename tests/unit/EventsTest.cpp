/*
 * Checks the way of an input event from the platform's numbers to the fields the game reads. Key
 * and button numbers are first translated, then the dispatcher stores them in one of two places:
 * the key table and the gui fields while coremode is 0, or the single core key and button fields
 * while a core page is open. Most tests hand events straight to the dispatcher; the last one reads
 * them from a fake queue to check how mouse motion is merged. All of this state is global, so it
 * is reset around each dispatching test.
 */
#include <gtest/gtest.h>
#include "Drovek.h"
#include "FakePlatform.h"
#include "Graphics.h"

namespace {

// Starts every test with no keys, buttons or modifiers down, since the application and gui objects
// outlive a single test. Events go straight to the dispatcher, past the queue.
class Events : public ::testing::Test {
protected:
    void SetUp() override {
        ResetApp();
        gui.mask = gui.button = gui.mouse = 0;
    }
    void TearDown() override { ResetApp(ST_STARTUP); }
    void Send(const PlatformEvent& e) { theApp.DispatchEvent(e); }
    // Indices of every set key-down entry.
    static std::vector<int> KeysDown() {
        std::vector<int> out;
        // Looks at the whole range and not just the expected key, so comparing the list also
        // catches a stray entry.
        for (int i = 0; i < 512; ++i)
            if (theApp.keydown[i]) out.push_back(i);
        return out;
    }
};

}  // namespace

TEST(KeyTables, Translation) {
    // The two translations agree except for 271: the game gets 13, the same as Return, while the
    // core pages get 271 unchanged. Small letters become capitals, so 'a' (97) gives 65 and both
    // cases share one key.
    const struct { uint32_t sym, game, core; } cases[] = {
        {'a', 65, 65}, {'z', 90, 90}, {'A', 65, 65}, {'0', '0', '0'}, {27, 27, 27},
        {256, 277, 277}, {257, 279, 279}, {258, 274, 274}, {259, 281, 281}, {260, 276, 276},
        {261, 32, 32}, {262, 275, 275}, {263, 278, 278}, {264, 273, 273}, {265, 280, 280},
        {271, 13, 271}, {303, 303, 303}, {284, 284, 284}, {290, 290, 290},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TranslateKey(c.sym), c.game) << c.sym;
        EXPECT_EQ(TranslateCoreKey(c.sym), c.core) << c.sym;
    }
    const struct { uint32_t button, code; } buttons[] = {
        {BTN_LEFT, 209}, {BTN_RIGHT, 210}, {BTN_MIDDLE, 211}, {BTN_WHEELUP, 0}, {BTN_WHEELDOWN, 0},
    };
    for (const auto& b : buttons) EXPECT_EQ(MouseCode(b.button), b.code);
}

TEST_F(Events, LettersAndKeypad) {
    const struct { uint32_t sym, code; } cases[] = {{'a', 65}, {261, 32}, {271, 13}, {264, 273}};
    // The release must be translated just as the press was. For 271 the press sets entry 13, and a
    // release that cleared entry 271 would leave the key stuck.
    for (const auto& c : cases) {
        Send(Key(true, c.sym));
        EXPECT_EQ(KeysDown(), std::vector<int>{int(c.code)}) << c.sym;
        Send(Key(false, c.sym));
        EXPECT_TRUE(KeysDown().empty()) << c.sym;
    }
}

TEST_F(Events, ModifiersReportTheLeftHandCode) {
    // Left and right keys share one bit and one entry: 303 counts as 304, 305 as 306 and 307 as
    // 308. The bits are 1, 2 and 4, so all three together give 7.
    Send(Key(true, 304));
    EXPECT_EQ(theApp.modmask, 1u);
    EXPECT_EQ(KeysDown(), std::vector<int>{304});
    Send(Key(true, 303));  // right Shift while left is held
    EXPECT_EQ(KeysDown(), std::vector<int>{304});
    Send(Key(true, 305));
    Send(Key(true, 307));
    EXPECT_EQ(theApp.modmask, 7u);
    EXPECT_EQ(gui.mask, 7u);
    EXPECT_EQ(KeysDown(), (std::vector<int>{304, 306, 308}));
    // No count is kept of how many of the pair are down: 7 - 1 = 6, although the left key was
    // never released.
    Send(Key(false, 303));  // either release clears the bit and entry 304
    EXPECT_EQ(theApp.modmask, 6u);
    EXPECT_EQ(gui.mask, 6u);
    EXPECT_EQ(KeysDown(), (std::vector<int>{306, 308}));
    Send(Key(false, 306));
    Send(Key(false, 308));
    EXPECT_EQ(theApp.modmask, 0u);
    EXPECT_TRUE(KeysDown().empty());
}

TEST_F(Events, FunctionKeys) {
    Send(Key(true, 290));  // F9: log viewer, no entry
    EXPECT_EQ(theApp.coremode, 1000u);
    EXPECT_TRUE(KeysDown().empty());
    // Needed between the presses, because with coremode set the next key would go to the core page
    // and never reach the game's table.
    theApp.coremode = 0;
    Send(Key(true, 289));  // F8: screenshot only
    EXPECT_TRUE(KeysDown().empty());
    EXPECT_EQ(theApp.coremode, 0u);
    Send(Key(true, 284));  // F3: entry set by the loop, then the options page
    EXPECT_EQ(KeysDown(), std::vector<int>{284});
    EXPECT_EQ(theApp.coremode, 1001u);
    theApp.coremode = 0;
    Send(Key(true, 286));
    // 284 is still listed because no release was sent for it.
    EXPECT_EQ(KeysDown(), (std::vector<int>{284, 286}));
}

TEST_F(Events, Mouse) {
    Send(Motion(300, 200));
    // One number holds both coordinates, y in the upper 16 bits, while Screen keeps them apart.
    EXPECT_EQ(gui.mouse, (200u << 16) + 300u);
    EXPECT_EQ(Screen.mousex, 300u);
    EXPECT_EQ(Screen.mousey, 200u);

    Send(Button(true, BTN_LEFT));
    EXPECT_EQ(gui.button, 209u);
    // The left button also counts as a modifier, with bit 8, next to the three key bits.
    EXPECT_EQ(gui.mask, 8u);
    Send(Button(false, BTN_LEFT));
    EXPECT_EQ(gui.button, 0u);
    EXPECT_EQ(gui.mask, 0u);
    Send(Button(true, BTN_RIGHT));
    EXPECT_EQ(gui.button, 210u);
    // The right button is still down here; the field holds only the latest press.
    Send(Button(true, BTN_MIDDLE));
    EXPECT_EQ(gui.button, 211u);

    // A wheel click arrives as code 0; its release calls no handler.
    Send(Button(true, BTN_WHEELUP));
    EXPECT_EQ(gui.button, 0u);
    // Set by hand so that a change would show: the wheel's release must leave the game's fields
    // alone, yet it still clears the core button.
    gui.button = 210;
    gui.mask = 5;
    theApp.corebutton = 209;
    Send(Button(false, BTN_WHEELUP));
    EXPECT_EQ(gui.button, 210u);
    EXPECT_EQ(gui.mask, 5u);
    EXPECT_EQ(theApp.corebutton, 0u);

    Send(Quit());
    EXPECT_EQ(theApp.state, uint32_t(ST_EXITING));
}

TEST_F(Events, CoreMenuTakesTheInput) {
    theApp.coremode = 1001;
    const struct { uint32_t sym, code; } keys[] = {
        {'m', 77}, {264, 273}, {271, 271}, {303, 303}, {308, 308}, {290, 290}, {289, 289}, {27, 27},
    };
    // Here the core translation applies, and right and left modifiers stay distinct: 303 arrives
    // as 303. One field holds the current key, and a release sets it back to 0.
    for (const auto& k : keys) {
        Send(Key(true, k.sym));
        EXPECT_EQ(theApp.corekey, k.code) << k.sym;
        Send(Key(false, k.sym));
        EXPECT_EQ(theApp.corekey, 0u);
    }
    EXPECT_EQ(theApp.coremode, 1001u);  // F9 is not special here
    EXPECT_EQ(theApp.modmask, 0u);
    Send(Motion(10, 20));
    EXPECT_EQ(Screen.mousex, 10u);
    EXPECT_EQ(Screen.mousey, 20u);
    // The screen position follows the mouse in both modes, but the game's own copy stands still
    // while a core page is open.
    EXPECT_EQ(gui.mouse, 0u);
    Send(Button(true, BTN_LEFT));
    EXPECT_EQ(theApp.corebutton, 209u);
    EXPECT_EQ(theApp.modmask, 8u);
    Send(Button(false, BTN_LEFT));
    EXPECT_EQ(theApp.corebutton, 0u);
    EXPECT_EQ(theApp.modmask, 0u);
    Send(Button(true, BTN_WHEELDOWN));
    EXPECT_EQ(theApp.corebutton, 0u);
    Send(Button(true, BTN_RIGHT));
    EXPECT_EQ(theApp.corebutton, 210u);
    EXPECT_EQ(gui.button, 0u);
    // Nothing typed or clicked on the core page may reach the game, or it would act on it once the
    // page closes.
    EXPECT_TRUE(KeysDown().empty());
    Send(Quit());
    EXPECT_EQ(theApp.state, uint32_t(ST_EXITING));
}

TEST_F(Events, MotionRunsFoldIntoTheLastOne) {
    PlatformScope scope;
    auto& q = scope.fake.queue;
    // Nine events come out as six. Motions 1, 2 and 3 become the one at 3, and 5 and 6 the one at
    // 6, but 4 stays alone: merging stops at any other event, so a key or click keeps its place
    // relative to the mouse.
    q = {Motion(1, 1), Motion(2, 2), Motion(3, 3), Key(true, 'a'), Motion(4, 4), Key(false, 'a'),
         Button(true, BTN_LEFT), Motion(5, 5), Motion(6, 6)};
    std::vector<PlatformEvent> got;
    PlatformEvent ev;
    while (theApp.TakeEvent(ev)) got.push_back(ev);
    ASSERT_EQ(got.size(), 6u);
    EXPECT_EQ(got[0].type, uint32_t(EV_MOTION));
    EXPECT_EQ(got[0].x, 3u);
    EXPECT_EQ(got[1].type, uint32_t(EV_KEYDOWN));
    EXPECT_EQ(got[2].x, 4u);
    EXPECT_EQ(got[3].type, uint32_t(EV_KEYUP));
    EXPECT_EQ(got[4].type, uint32_t(EV_BUTTONDOWN));
    EXPECT_EQ(got[5].x, 6u);
}
