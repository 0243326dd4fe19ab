/*
 * Runs HandleInit in a temporary folder and checks how far the start gets, what it logs and which
 * state it ends in. Library builds the data file through the shared pack buffer and enters the
 * positions of its items in MediaRef; HandleInit then reads that file and draws into rec instead
 * of a window. A test therefore prepares or damages its input first, starts once, and then looks
 * at the log and the globals. As MediaRef, Screen, theApp and the sheet pointers are global, the
 * fixture saves or clears them around each test.
 */
#include <gtest/gtest.h>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include "Compress.h"
#include "Drovek.h"
#include "FakePlatform.h"
#include "Graphics.h"
#include "Library.h"
#include "RecordingScreen.h"
#include "TempDir.h"

extern uint32_t MediaRef[218];

namespace {

// The strings follow 35 bytes of name and 4 more bytes: 35 + 4 = 39.
constexpr uint32_t STRINGS_AT = 39;

// HandleInit on a small library: only the string table is present, every
// other item absent, and the screen draws into memory (or is missing).
class Init : public ::testing::Test {
protected:
    TempDir dir;
    RecordingScreen rec;
    ScreenBackend* savedBackend = nullptr;
    uint32_t savedRefs[218];

    void SetUp() override {
        ResetApp(ST_STARTUP);
        theApp.verbose = 1;
        theApp.docbase = 0;   // set by a start that reaches the sheets
        mkdir("Data", 0750);
        std::memcpy(savedRefs, MediaRef, sizeof savedRefs);
        // The table was saved just before, as this wipes entries 0 to 216. The last entry, 217,
        // keeps its value.
        std::memset(MediaRef, 0, 217 * sizeof MediaRef[0]);
        MediaRef[0] = STRINGS_AT;
        savedBackend = Screen.backend;
        Screen.backend = &rec;
        // A value other than 0, so a test can tell whether the start got far enough to set the
        // screen to 0.
        gui.screen = 7;
    }
    void TearDown() override {
        theApp.HandleExit();
        Screen.Destroy();
        // the sheets died with the screen: no later test may draw with them
        anim = editor = lfont = minitile = nullptr;
        Screen.font = nullptr;
        // The surface came from rec, so it is freed through rec before the saved backend returns.
        if (Screen.video) rec.FreeSurface(Screen.video);
        Screen.video = nullptr;
        Screen.backend = savedBackend;
        if (theApp.lib) std::fclose(theApp.lib);
        std::memcpy(MediaRef, savedRefs, sizeof savedRefs);
        ResetApp(ST_STARTUP);
    }
    // The library file: header, then the packed string block (damaged on request).
    void Library(bool damaged) {
        pack.InitBuffer();
        for (int i = 0; i < STR_COUNT; ++i) {
            // String 5 is left empty to show that it becomes a null entry without moving the later
            // ones. The written size includes the terminator, which separates the strings.
            std::string s = i == 5 ? "" : "String " + std::to_string(i);
            pack.Write(s.c_str(), static_cast<unsigned>(s.size() + 1));
        }
        ASSERT_EQ(pack.WriteBuffer("block.tmp"), 0u);
        // The library holds the packed data without the first 36 bytes that WriteBuffer puts in
        // front.
        std::string block = ReadWholeFile("block.tmp").substr(36);
        if (damaged) block[0] ^= 1;
        // The built-in level names, which the Logic stage needs.
        pack.InitBuffer();
        pack.Write("0001First\n", 10);
        ASSERT_EQ(pack.WriteBuffer("block.tmp"), 0u);
        uint32_t names = STRINGS_AT + static_cast<uint32_t>(block.size());
        // The names start right behind the string block. Their position is entered plain when the
        // table is already prepared and scrambled when it is not, so that the start finds the same
        // place either way.
        MediaRef[102] = MediaRefPrepared() ? names : ScrambleMediaEntry(102, names);
        block += ReadWholeFile("block.tmp").substr(36);
        WriteWholeFile("Data/Drovek.dat", std::string(AppName, 35) + std::string("\x0d\0\0\0", 4) + block);
    }
    static std::string LogText() { return ReadWholeFile("Data/Error.txt"); }
    // True when the log holds these lines in this order (others may lie between).
    static bool InOrder(std::initializer_list<const char*> lines) {
        const std::string log = LogText();
        size_t at = 0;
        for (const char* l : lines) {
            // Each search begins where the previous line was found, so an occurrence further up
            // does not count. The line end is part of the search text.
            at = log.find(std::string(l) + "\r\n", at);
            if (at == std::string::npos) return false;
        }
        return true;
    }
};

}  // namespace

TEST_F(Init, MissingLibraryStopsAtConfig) {
    theApp.HandleInit();
    EXPECT_EQ(theApp.state, uint32_t(ST_FILEERR));
    EXPECT_EQ(LogText(), "[Startup] Config\r\n");  // logged before the stage ran
    EXPECT_EQ(theApp.lib, nullptr);
    EXPECT_EQ(theApp.docbase, 0u);
    // Still the value from SetUp, so the start gave up before the screen was touched.
    EXPECT_EQ(gui.screen, 7u);
    EXPECT_EQ(Screen.video, nullptr);
    EXPECT_EQ(StrTable[0], nullptr);
}

TEST_F(Init, FullStartReachesTheScreens) {
    Library(false);
    mkdir("elsewhere", 0750);
    theApp.HandleInit();
    EXPECT_EQ(theApp.state, uint32_t(ST_TITLE));
    EXPECT_TRUE(InOrder({"[Startup] Config", "[Startup] String table", "[Startup] Graphics",
                         "[Startup] Logic", "[Startup] Audio"})) << LogText();
    EXPECT_STREQ(StrTable[0], "String 0");
    EXPECT_STREQ(StrTable[671], "String 671");
    EXPECT_EQ(StrTable[5], nullptr);
    EXPECT_EQ(theApp.docbase, 95u);
    EXPECT_EQ(theApp.progsteps, 20u);
    EXPECT_EQ(gui.screen, 0u);
    EXPECT_EQ(Screen.width, 800u);  // HiRes is ignored
    EXPECT_EQ(Screen.hires, 0u);
    EXPECT_EQ(Screen.redraw, 1u);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(Screen.font, editor);
    EXPECT_NE(anim, nullptr);
    EXPECT_NE(lfont, nullptr);
    EXPECT_NE(minitile, nullptr);
    char here[512];
    ASSERT_TRUE(getcwd(here, sizeof here));
    // The start must leave the working folder where basedir says it is.
    EXPECT_STREQ(here, theApp.basedir);
}

TEST_F(Init, DamagedStringTableGoesOn) {
    Library(true);
    theApp.HandleInit();
    EXPECT_EQ(theApp.state, uint32_t(ST_FILEERR));
    // The bracket shows the state at the moment a stage begins. The string table fails during its
    // own stage, so its line still says Startup and the error appears from Graphics on.
    EXPECT_TRUE(InOrder({"[Startup] Config", "[Startup] String table", "[FileErr] Graphics",
                         "[FileErr] Logic", "[FileErr] Audio"})) << LogText();
    EXPECT_EQ(StrTable[0], nullptr);
    EXPECT_STREQ(Str(3), "");
    EXPECT_EQ(gui.screen, 0u);
    EXPECT_NE(editor, nullptr);
}

TEST_F(Init, ScreenFailureSkipsTheSheets) {
    Library(false);
    Screen.backend = nullptr;  // no window can open
    // Cleared first, so that null pointers after the start prove that no sheet was loaded.
    anim = editor = lfont = minitile = nullptr;
    theApp.HandleInit();
    EXPECT_EQ(theApp.state, uint32_t(ST_SCRNERR));
    EXPECT_TRUE(InOrder({"[Startup] Graphics", "[ScrnErr] Logic", "[ScrnErr] Audio"})) << LogText();
    EXPECT_EQ(editor, nullptr);
    EXPECT_EQ(anim, nullptr);
    EXPECT_EQ(gui.screen, 0u);
    EXPECT_EQ(theApp.docbase, 95u);
}
