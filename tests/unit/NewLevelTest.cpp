// A new level is empty of the last level's texts, and the one made at
// start-up, before a player was chosen, gets that player as its author
// when the editor opens it from the title menu.
#include <gtest/gtest.h>
#include <cstring>
#include "Config.h"
#include "Drovek.h"
#include "FakePlatform.h"
#include "Menu.h"
#include "RecordingScreen.h"
#include "Room.h"
#include "TempDir.h"

namespace {

class NewLevel : public ::testing::Test {
protected:
    TempDir tmp;
    RecordingScreen rec;
    ScreenBackend* saved = nullptr;

    void SetUp() override {
        ResetApp(ST_TITLE);
        saved = Screen.backend;
        Screen.backend = &rec;
        cfg = CConfig();
        Menu() = MenuState();
        Menu().first = 0;
        gui.screen = SCR_TITLE;
        room.runflags = 0;
    }
    void TearDown() override {
        Screen.backend = saved;
        cfg = CConfig();
        Menu() = MenuState();
        gui.screen = SCR_TITLE;
        room.runflags = 0;
        room.New();
        ResetApp(ST_STARTUP);
    }
};

}  // namespace

TEST_F(NewLevel, KeepsNoTextsOfTheLastLevel) {
    std::snprintf(room.texts[0], sizeof room.texts[0], "%s", "Text of the level played last");
    std::snprintf(room.texts[7], sizeof room.texts[7], "%s", "Its last text");
    room.New();
    for (const auto& t : room.texts) EXPECT_EQ(t[0], 0);
}

TEST_F(NewLevel, StartUpLevelGetsTheChosenPlayerAsAuthor) {
    room.New();  // at start-up: no player yet
    EXPECT_STREQ(room.author, "");
    std::snprintf(cfg.name, sizeof cfg.name, "%s", "Tester");
    Menu().pos = 4;  // Editor
    theApp.keydown[13] = 1;
    gui.DrawMenu(0);
    EXPECT_EQ(gui.screen, uint32_t(SCR_EDIT));
    EXPECT_STREQ(room.author, "Tester");
    // A level that already has an author, or has been changed, keeps its own.
    gui.screen = SCR_TITLE;
    std::snprintf(room.author, sizeof room.author, "%s", "Someone");
    std::snprintf(cfg.name, sizeof cfg.name, "%s", "Other");
    theApp.keydown[13] = 1;
    gui.DrawMenu(0);
    EXPECT_STREQ(room.author, "Someone");
}
