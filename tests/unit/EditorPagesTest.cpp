// Level editor pages: properties settings and the info page's fields.
#include "EditorTestKit.h"
#include <cstring>

TEST_F(EditorTest, ShopKindRefusesAndPricesCycle)
{
    edit.view = 2;
    edit.selobj[0] = 75;
    Click(12, 9);   // item kind of shop 0, setting 20
    EXPECT_EQ(room.settings[20], 1);
    edit.selobj[0] = 126;
    Click(12, 9);
    EXPECT_EQ(room.settings[20], 126);
    room.settings[40] = 10;
    Click(16, 9);
    EXPECT_EQ(room.settings[40], 1);
    Click(16, 9, 210);
    EXPECT_EQ(room.settings[40], 10);
    room.settings[30] = 0;
    Click(14, 9);
    EXPECT_EQ(room.settings[30], 1);
    room.settings[26] = 5;
    Pass();
    EXPECT_EQ(room.settings[26], 297);
    EXPECT_EQ(room.settings[18], 213);
}

TEST_F(EditorTest, InfoNumbersWrapAndNone)
{
    edit.view = 4;
    edit.pos = 4;   // points unit, largest 99
    for (uint32_t d : {'4', '5', '6'}) Key(d);
    EXPECT_EQ(room.points, 56u);
    edit.pos = 6;   // time limit
    Key('T');
    EXPECT_EQ(room.timelimit, 0xFFFFFFFFu);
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
    for (int i = 0; i < 31; i++) Key('A');
    EXPECT_EQ(strlen(room.title), 30u);
    EXPECT_EQ(room.title[0], 'a');
    Key(EK_BACK);
    EXPECT_EQ(strlen(room.title), 29u);
}
