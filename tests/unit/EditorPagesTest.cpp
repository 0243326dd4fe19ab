// Level editor pages: properties settings and the info page's fields.
#include "EditorTestKit.h"
#include <cstring>

// Covers the editor's other pages, chosen by edit.view: 2 takes shop settings by mouse, 4 is the
// info page, where edit.pos selects the field that keys change. Clicks on the properties page use
// the normal grid's cell positions. The last two tests look at what the info page draws and at the
// hint it gives for a mouse position.
TEST_F(EditorTest, ShopKindRefusesAndPricesCycle)
{
    edit.view = 2;
    edit.selobj[0] = 75;
    Click(12, 9);   // item kind of shop 0, setting 20
    EXPECT_EQ(room.settings[20], 1);
    edit.selobj[0] = 126;
    Click(12, 9);
    EXPECT_EQ(room.settings[20], 126);
    // The price runs from 1 to 10 and wraps both ways: the left button goes from 10 to 1, the
    // right one from 1 back to 10.
    room.settings[40] = 10;
    Click(16, 9);
    EXPECT_EQ(room.settings[40], 1);
    Click(16, 9, 210);
    EXPECT_EQ(room.settings[40], 10);
    room.settings[30] = 0;
    Click(14, 9);
    EXPECT_EQ(room.settings[30], 1);
    // No click is involved: a plain pass replaces the unfit value 5.
    room.settings[26] = 5;
    Pass();
    EXPECT_EQ(room.settings[26], 297);
    EXPECT_EQ(room.settings[18], 213);
}

TEST_F(EditorTest, InfoNumbersWrapAndNone)
{
    edit.view = 4;
    edit.pos = 4;   // points unit, largest 99
    // 456 would exceed 99, so the oldest digit drops out and 56 remains.
    for (uint32_t d : {'4', '5', '6'}) Key(d);
    EXPECT_EQ(room.points, 56u);
    edit.pos = 6;   // time limit
    Key('T');
    EXPECT_EQ(room.timelimit, 0xFFFFFFFFu);
    // All bits set stands for no limit; one step up from there wraps to 0.
    Key(EK_RIGHT);
    EXPECT_EQ(room.timelimit, 0u);
    edit.pos = 5;   // quiet flag
    Key(EK_RIGHT);
    EXPECT_EQ(room.quiet, 1u);
    Key(EK_RIGHT);
    EXPECT_EQ(room.quiet, 0u);
}

TEST_F(EditorTest, InfoTitleTyping)
{
    edit.view = 4;
    edit.pos = 0;
    Key(' ');
    EXPECT_STREQ(room.title, "");
    // One key more than the title holds: the 31st is dropped. Letter keys arrive as capitals and
    // are stored small.
    for (int i = 0; i < 31; i++) Key('A');
    EXPECT_EQ(strlen(room.title), 30u);
    EXPECT_EQ(room.title[0], 'a');
    Key(EK_BACK);
    EXPECT_EQ(strlen(room.title), 29u);
}

TEST_F(EditorTest, LockAndComposeKeysTypeNothing)
{
    edit.view = 4;
    edit.pos = 0;
    Key('A');
    // Num Lock, Caps Lock, Scroll Lock, Compose, SysReq: their low bytes are ",-.:=".
    for (uint32_t k : {300u, 301u, 302u, 314u, 317u}) {
        Key(k);
        // Call clears only entries 0 to 254, so these higher codes must be released by hand or
        // they would stay down.
        theApp.keydown[k] = 0;
    }
    EXPECT_STREQ(room.title, "a");
    // The same characters from their own keys are accepted, so it is the key code that is refused
    // and not the character.
    for (uint32_t k : {uint32_t(','), uint32_t('-'), uint32_t(':')}) Key(k);
    EXPECT_STREQ(room.title, "a,-:");
}

TEST_F(EditorTest, StatisticsShowEachSpriteWithoutItsMarker)
{
    bool marked = false;
    // Without a row that has a marker icon, the check for blits on top would pass without testing
    // anything.
    for (uint16_t p : statpage) marked = marked || objproto[p].edicon != 0;
    ASSERT_TRUE(marked) << "no statistics row has a marker icon to leave out";
    edit.view = 4;
    rec.blits.clear();
    Call(1);
    // The seven rows are 36 pixels apart, from y 30 to 246. Each needs one unkeyed tile blit at x
    // 660 and nothing else there.
    for (uint32_t i = 0; i < 7; i++) {
        int y = 30 + 36 * int(i);
        int sprites = 0, over = 0;
        for (const BlitRecord& b : rec.blits) {
            if (b.dx != 800 - 140 || b.dy != y) continue;
            if (b.src == screen.tiles.surface && !b.keyed) sprites++;
            else over++;
        }
        EXPECT_EQ(sprites, 1) << "row " << i;
        EXPECT_EQ(over, 0) << "row " << i;
    }
}

TEST_F(EditorTest, TheTextHintCoversOnlyTheTextField)
{
    StrTable[223] = "Type the level text";
    edit.view = 4;
    struct { int y; bool hint; } cases[] = {
        {27 + 30 * 12 + 5, true}, {27 + 30 * 13 + 5, false}, {27 + 30 * 16 + 5, false},
    };
    for (auto c : cases) {
        gui.mouse = (uint32_t(c.y) << 16) + 350;
        const char* hint = InfoMouse();
        // InfoMouse may return null, so that is tested before strcmp. A different hint counts the
        // same as none.
        EXPECT_EQ(hint != nullptr && strcmp(hint, "Type the level text") == 0, c.hint) << c.y;
    }
    // TearDown does not reset this entry.
    StrTable[223] = nullptr;
}
