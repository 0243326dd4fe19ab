// The options page: buttons, their labels and the settings it writes.
#include "CoreMenuFixture.h"
#include "SettingsReset.h"
#include <sys/stat.h>

namespace {

// Fixture for the options page: coremode is already CM_OPTIONS when a test body starts, so its
// first Frame() opens the page. Tests of the written settings call CfgOpen first and then read
// single keys through Setting().
class Options : public CoreMenuTest {
protected:
    void SetUp() override {
        CoreMenuTest::SetUp();
        theApp.coremode = CM_OPTIONS;
        ForgetSettings();
    }
    // Rows of 800 pixels follow each other: (22, 199) is entry 199 * 800 + 22 = 159222. An x
    // outside 0 to 799 would read from another row.
    uint32_t Pixel(int x, int y) const { return RecordingScreen::M(Screen.video)->px[size_t(y) * 800 + x]; }
    // The settings file as read back at start-up.
    std::string Setting(const char* key) {
        char value[8];
        // After a failed read the buffer is not looked at; "(none)" makes a missing key fail its
        // comparison.
        return theApp.CfgRead(key, value, sizeof value) ? value : "(none)";
    }
};

}  // namespace

TEST_F(Options, ButtonsActOnKeysAndClicks) {
    // Music (80, 200), Sound (80, 300), Volume (80, 400), Detail (720, 300),
    // Speed (720, 200); each is hot from x - 64 to x + 64 and strictly inside y to y + 20.
    const struct {
        const char* name;
        // Hot key rows put the pointer at (700, 700), outside all the buttons, so the key alone
        // can cause the change.
        uint32_t key, button, mx, my;
        unsigned volume, speed;
        bool music, sound;
        // Volume runs from 0 to 9 and speed from 0 to 8; a step past either end wraps, as 9 to 0.
        unsigned wantVolume, wantSpeed;
        bool wantMusic, wantSound, wantDetail;
        // Sounds played in the frame. Volume plays one even when button 211 leaves it at 3;
        // switching the sound off plays none.
        size_t played;
        int halts;
    } cases[] = {
        {"hot key", 'M', 0, 700, 700, 5, 5, true, true, 5, 5, false, true, true, 0, 1},
        {"left click", 0, CB_LEFT, 80, 210, 5, 5, true, true, 5, 5, false, true, true, 0, 1},
        {"right click", 0, CB_RIGHT, 80, 210, 5, 5, true, true, 5, 5, false, true, true, 0, 1},
        {"music back on", 'M', 0, 700, 700, 5, 5, false, true, 5, 5, true, true, true, 0, 0},
        {"hovering", 0, 0, 80, 210, 5, 5, true, true, 5, 5, true, true, true, 0, 0},
        {"top edge", 0, CB_LEFT, 80, 200, 5, 5, true, true, 5, 5, true, true, true, 0, 0},
        {"bottom edge", 0, CB_LEFT, 80, 220, 5, 5, true, true, 5, 5, true, true, true, 0, 0},
        {"left end", 0, CB_LEFT, 16, 201, 5, 5, true, true, 5, 5, false, true, true, 0, 1},
        {"right end", 0, CB_LEFT, 144, 219, 5, 5, true, true, 5, 5, false, true, true, 0, 1},
        {"past the right end", 0, CB_LEFT, 145, 210, 5, 5, true, true, 5, 5, true, true, true, 0, 0},
        {"sound off is silent", 'S', 0, 700, 700, 5, 5, true, true, 5, 5, true, false, true, 0, 0},
        {"sound on plays", 'S', 0, 700, 700, 5, 5, true, false, 5, 5, true, true, true, 1, 0},
        {"volume up wraps", 'V', 0, 700, 700, 9, 5, true, true, 0, 5, true, true, true, 1, 0},
        {"volume down wraps", 0, CB_RIGHT, 80, 410, 0, 5, true, true, 9, 5, true, true, true, 1, 0},
        {"volume middle click", 0, 211, 80, 410, 3, 5, true, true, 3, 5, true, true, true, 1, 0},
        {"speed up wraps", 'G', 0, 700, 700, 5, 8, true, true, 5, 0, true, true, true, 0, 0},
        {"speed down wraps", 0, CB_RIGHT, 720, 210, 5, 0, true, true, 5, 8, true, true, true, 0, 0},
        {"speed down", 0, CB_RIGHT, 720, 210, 5, 3, true, true, 5, 2, true, true, true, 0, 0},
        {"detail", 'D', 0, 700, 700, 5, 5, true, true, 5, 5, true, true, false, 0, 0},
        {"detail by click", 0, CB_LEFT, 720, 310, 5, 5, true, true, 5, 5, true, true, false, 0, 0},
        {"lower-case key", 'm', 0, 700, 700, 5, 5, true, true, 5, 5, true, true, true, 0, 0},
    };
    for (const auto& c : cases) {
        // A row's starting state is set afresh, since the frame of the row before may have changed
        // it. Detail starts at 1, so the two detail rows end at false.
        Audio.volume = c.volume;
        theApp.speed = c.speed;
        Audio.musicon = c.music;
        Audio.soundon = c.sound;
        theApp.detail = 1;
        sound.sounds.clear();
        sound.musicHalts = 0;
        Screen.mousex = c.mx;
        Screen.mousey = c.my;
        Frame(c.key, c.button);
        EXPECT_EQ(Audio.volume, c.wantVolume) << c.name;
        EXPECT_EQ(theApp.speed, c.wantSpeed) << c.name;
        EXPECT_EQ(bool(Audio.musicon), c.wantMusic) << c.name;
        EXPECT_EQ(bool(Audio.soundon), c.wantSound) << c.name;
        EXPECT_EQ(bool(theApp.detail), c.wantDetail) << c.name;
        EXPECT_EQ(sound.sounds.size(), c.played) << c.name;
        if (c.played) {
            EXPECT_EQ(sound.sounds[0].n, 1u) << c.name;
        }
        EXPECT_EQ(sound.musicHalts, c.halts) << c.name;
        EXPECT_EQ(theApp.coremode, CM_OPTIONS) << c.name;
    }
}

// Settings count from 0 and labels from 1: speed 2 reads as 3, volume 4 as 5. Two buttons can
// share a row, so TextAt gets an x range to tell left from right.
TEST_F(Options, PageAndLabels) {
    Audio.volume = 4;
    theApp.speed = 2;
    Audio.musicon = 0;
    Frame();
    EXPECT_EQ(TextAt(50), AppName);
    EXPECT_EQ(TextAt(80), VerName);
    EXPECT_EQ(TextAt(205, 0, 400), "Music: Off");
    EXPECT_EQ(TextAt(205, 400, 800), "Game speed: 3");
    EXPECT_EQ(TextAt(305, 0, 400), "Sound: On");
    EXPECT_EQ(TextAt(305, 400, 800), "Detail: On");
    EXPECT_EQ(TextAt(405), "Volume: 5");
    EXPECT_EQ(TextAt(515), "Close");
    // A change shows from the next frame: the label holds the value it had.
    Frame('V');
    EXPECT_EQ(TextAt(405), "Volume: 5");
    Frame();
    EXPECT_EQ(TextAt(405), "Volume: 6");
    // Labels are centred between x - 64 and x + 64.
    Frame();
    // Starts at the screen width, so the check fails if nothing of the label is found.
    int first = 800;
    for (const auto& b : rec.blits)
        if (b.dy == 515 && b.src == sheet.surface) first = std::min(first, int(b.dx));
    const int w = int(Screen.TextWidth("Close", true));
    // The button runs from 400 - 64 = 336 to 400 + 64 = 464. A label 40 wide leaves 466 - 376 =
    // 90, half of it 45, and starts at 381, one pixel right of the exact centre.
    EXPECT_EQ(first, 336 + ((464 + 2 - (336 + w)) >> 1));
}

// The box is drawn along y - 1 and y + 21, just outside the rows that take clicks. 0x008888 is a
// lit button, 0x005555 one at rest.
TEST_F(Options, HotButtonsAreLit) {
    Screen.mousex = 80;
    Screen.mousey = 210;
    Frame();
    EXPECT_EQ(Pixel(22, 199), 0x008888u);   // Music box, top edge
    EXPECT_EQ(Pixel(149, 210), 0x008888u);  // right edge at x + 69
    EXPECT_EQ(Pixel(21, 199), 0u);          // corners stay untouched
    EXPECT_EQ(Pixel(22, 299), 0x005555u);   // Sound box, not hot
    EXPECT_EQ(Pixel(22, 321), 0x005555u);
    Frame('D');
    // The pointer is still on Music, so the light on Detail comes from the key.
    EXPECT_EQ(Pixel(662, 299), 0x008888u);  // a hot key lights its button too
}

TEST_F(Options, EscapeAndEnterWriteTheSettings) {
    Screen.fullscreen = 1;
    Frame();  // the page takes the full-screen flag when it opens
    // Changed after the page opened: the "1" expected below shows that the page's own copy is
    // written. Volume and speed, also set after opening, are written with their new values.
    Screen.fullscreen = 0;
    Audio.volume = 7;
    theApp.speed = 3;
    Audio.musicon = 0;
    theApp.detail = 0;
    Screen.hires = 0;
    Frame(CK_ENTER);
    EXPECT_EQ(theApp.coremode, CM_OPTIONS);  // Enter stays
    ASSERT_TRUE(theApp.CfgOpen(false));
    const std::vector<std::pair<const char*, const char*>> want = {
        {"Sound", "1"}, {"Music", "0"}, {"Volume", "7"}, {"HiRes", "0"},
        {"FullScr", "1"}, {"Detail", "0"}, {"Speed", "3"},
    };
    for (const auto& w : want) EXPECT_EQ(Setting(w.first), w.second) << w.first;

    // A new value tells Escape's write from Enter's, which left 3 in the file.
    theApp.speed = 8;
    Frame(CK_ESCAPE);
    EXPECT_EQ(theApp.coremode, 0u);
    ASSERT_TRUE(theApp.CfgOpen(false));
    EXPECT_EQ(Setting("Speed"), "8");
}

TEST_F(Options, CloseButtonWritesAndCloses) {
    Screen.mousex = 400;
    Screen.mousey = 515;
    Frame(0, CB_RIGHT);
    EXPECT_EQ(theApp.coremode, 0u);
    ASSERT_TRUE(theApp.CfgOpen(false));
    EXPECT_EQ(Setting("Volume"), "5");
}

TEST_F(Options, UnwritableSettingsAreToldThenClose) {
    // A plain file takes the folder's place, so nothing can be created under Data. rmdir works on
    // an empty folder only, hence the assertion.
    ASSERT_EQ(rmdir("Data"), 0);
    WriteWholeFile("Data", "not a folder");
    StrTable[288] = "The file cannot be created.";
    Frame(CK_ESCAPE);
    // No log can be written either: a page says why, and Escape closes it.
    EXPECT_EQ(theApp.coremode, CM_PACKED);
    Frame();
    const std::string kept(coremenu.text.begin(), coremenu.text.end());
    EXPECT_EQ(kept.rfind("The file cannot be created.\r\n", 0), 0u) << kept;
    EXPECT_NE(kept.find("Drovek.ini: The file cannot be created."), std::string::npos) << kept;
    Frame(CK_ESCAPE);
    EXPECT_EQ(theApp.coremode, 0u);
    EXPECT_EQ(ReadWholeFile("Data"), "not a folder");
    StrTable[288] = nullptr;
}

// The picture area is 480 by 360, centred: (800 - 480) / 2 = 160 and (600 - 360) / 2 = 120.
TEST_F(Options, PictureInA43AreaWithBlackBands) {
    CSprite pic;
    pic.Create(800, 600, nullptr, true);
    Screen.pictures[0] = &pic;
    Screen.picid[0] = 0;
    Screen.piccount = 15;
    Frame();
    ASSERT_FALSE(rec.blits.empty());
    const BlitRecord& b = rec.blits[0];
    EXPECT_EQ(b.src, pic.surface);
    EXPECT_EQ(b.dx, 160);
    EXPECT_EQ(b.dy, 120);
    EXPECT_EQ(b.from.w, 480);
    EXPECT_EQ(b.from.h, 360);
    ASSERT_EQ(rec.fills.size(), 4u);
    // Top, bottom, left, right. The side bands are just as high as the picture, so the four do not
    // overlap: the lower one starts at 120 + 360 = 480, the right one at 160 + 480 = 640.
    const int bands[4][4] = {{0, 0, 800, 120}, {0, 480, 800, 120}, {0, 120, 160, 360}, {640, 120, 160, 360}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(rec.fills[i].r.x, bands[i][0]);
        EXPECT_EQ(rec.fills[i].r.y, bands[i][1]);
        EXPECT_EQ(rec.fills[i].r.w, bands[i][2]);
        EXPECT_EQ(rec.fills[i].r.h, bands[i][3]);
        EXPECT_EQ(rec.fills[i].pixel, 0u);
    }
    // pic is local to this test, so the screen must let go of it before it is destroyed.
    Screen.pictures[0] = nullptr;
    Screen.picid[0] = PIC_NONE;
    Screen.piccount = 0;
    Frame();
    ASSERT_EQ(rec.fills.size(), 1u);  // no picture: all black
    EXPECT_EQ(rec.fills[0].r.w, 800);
}

TEST_F(Options, EmptyLabelHasNoHotKey) {
    StrTable[SID_MUSIC] = nullptr;
    Frame();
    // A frame without a key must leave the music on as well: a missing label may not match key 0.
    EXPECT_TRUE(Audio.musicon);
    Frame('M');
    EXPECT_TRUE(Audio.musicon);
}
