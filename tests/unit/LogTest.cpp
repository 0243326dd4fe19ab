/*
 * Checks the program's log: which messages reach Data/Error.txt, how a line is built from the
 * state name and the text, and what is printed when the log is to be shown. The tests set the
 * global theApp, call it and compare the whole log file, so the fixture gives them a fresh folder
 * and resets the fields they change.
 */
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include "Kernel.h"
#include "TempDir.h"

namespace {

class Log : public ::testing::Test {
protected:
    TempDir dir;
    void SetUp() override {
        mkdir("Data", 0750);
        theApp.basedir[0] = 0;
        theApp.state = ST_TITLE;
        theApp.verbose = 0;
        theApp.lib = nullptr;
        theApp.progsteps = 20;
    }
    void TearDown() override {
        theApp.basedir[0] = 0;
        theApp.verbose = 0;
        theApp.state = ST_STARTUP;
    }
    static std::string LogText() { return ReadWholeFile("Data/Error.txt"); }
};

}  // namespace

TEST_F(Log, ForceAndVerbose) {
    theApp.DebugMessage("quiet");
    EXPECT_EQ(LogText(), "");
    theApp.DebugMessage("forced", true);
    theApp.verbose = 1;
    theApp.DebugMessage("chatty");
    EXPECT_EQ(LogText(), "[TitleSc] forced\r\n[TitleSc] chatty\r\n");
}

// Logged names have seven characters, so the texts line up in the file. States 2 and 4 share one
// name.
TEST_F(Log, StateNames) {
    const struct { uint32_t state; const char* name; } cases[] = {
        {0, "Startup"}, {1, "Running"}, {2, "Waiting"}, {3, "TitleSc"}, {4, "Waiting"},
        {5, "Exiting"}, {7, "ScrnErr"}, {8, "Mem Err"}, {9, "FileErr"}, {10, "LogcErr"},
    };
    std::string expect;
    for (const auto& c : cases) {
        theApp.state = c.state;
        theApp.DebugMessage("x", true);
        expect += std::string("[") + c.name + "] x\r\n";
    }
    EXPECT_EQ(LogText(), expect);
    EXPECT_STREQ(StateName(6), "Unused");
    EXPECT_STREQ(StateName(99), "Unknown");
}

// With no text given, the message comes from the state. The request to show the log is ignored for
// this state.
TEST_F(Log, NormalExitIsNeverShown) {
    theApp.state = ST_EXITING;
    testing::internal::CaptureStdout();
    theApp.DebugMessage(nullptr, true, true);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(LogText(), "[Exiting] Normal exit\r\n");
}

TEST_F(Log, ShowPrintsTheLog) {
    theApp.DebugMessage("first", true);
    testing::internal::CaptureStdout();
    theApp.DebugMessage("second", true, true);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "[TitleSc] first\r\n[TitleSc] second\r\n");
}

// Removing the still empty folder makes the log impossible to open; the path is printed then, and
// the lost text is not.
TEST_F(Log, UnwritableLogPrintsItsPath) {
    rmdir("Data");
    testing::internal::CaptureStdout();
    theApp.DebugMessage("lost", true, true);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "\nFor more information, check:\n   Data/Error.txt\n\n");
}

// Numbers are logged without force or verbose and read as signed 32-bit values. 3000000000 becomes
// -1294967296, which is then limited to -999999999.
TEST_F(Log, Numbers) {
    theApp.DebugMessage(42u);
    theApp.DebugMessage(0xFFFFFFFFu);
    theApp.DebugMessage(3000000000u);
    EXPECT_EQ(LogText(), "[TitleSc] 42\r\n[TitleSc] -1\r\n[TitleSc] -999999999\r\n");
}

TEST_F(Log, LinesGoToTheBaseDirectoryWithoutChangingFolder) {
    ASSERT_TRUE(theApp.CurrentDirectory(theApp.basedir, sizeof theApp.basedir));
    mkdir("Players", 0750);
    ASSERT_TRUE(theApp.ChangeDirectory("Players", false));
    char before[512], after[512];
    ASSERT_TRUE(getcwd(before, sizeof before));
    theApp.DebugMessage("from a player folder", true);
    ASSERT_TRUE(getcwd(after, sizeof after));
    EXPECT_STREQ(before, after);
    // LogText reads a relative path, so the test must return to the base folder first.
    ASSERT_TRUE(theApp.ChangeDirectory("..", false));
    EXPECT_EQ(LogText(), "[TitleSc] from a player folder\r\n");
    struct stat st;
    EXPECT_NE(stat("Players/Data/Error.txt", &st), 0);
}

// The first twenty steps after a reset, as set in progsteps, stay silent; later ones log their
// number if the second argument is true. The reset near the end makes the next step silent again.
TEST_F(Log, ProgressCountsBeyondTheExpectedSteps) {
    theApp.HandleProgBar(true, true);
    for (int i = 0; i < 20; ++i) theApp.HandleProgBar(false, true);
    EXPECT_EQ(LogText(), "");
    theApp.HandleProgBar(false, false);
    theApp.HandleProgBar(false, true);
    theApp.HandleProgBar(false, true);
    EXPECT_EQ(LogText(), "[TitleSc] 21\r\n[TitleSc] 22\r\n");
    theApp.HandleProgBar(true, false);
    theApp.HandleProgBar(false, true);
    EXPECT_EQ(LogText(), "[TitleSc] 21\r\n[TitleSc] 22\r\n");
}
