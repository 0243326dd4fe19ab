/*
 * Runs the main loop on a fake platform that hands out queued events and records polls and sleeps.
 * A test puts theApp into a state, queues events or plans a quit for a given poll, calls Run and
 * then checks the counters, the printed text, the log and the state left behind. Other tests cover
 * failure exits, suending and the closing of open pages. Since theApp is global, ResetApp comes
 * before a new case.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include "Audio.h"
#include "Drovek.h"
#include "FakePlatform.h"
#include "TempDir.h"

namespace {

class Loop : public ::testing::Test {
protected:
    TempDir dir;
    PlatformScope scope;
    // Refers into scope, so it must be declared after it: members are built in the order of their
    // declaration.
    FakePlatform& fake = scope.fake;
    void SetUp() override {
        mkdir("Data", 0750);
        ResetApp();
    }
    void TearDown() override { ResetApp(ST_STARTUP); }
    // Quits at the given poll.
    void QuitAt(int poll) {
        // Polls count from 0, and the quit is taken in the same pass that queues it. QuitAt(99)
        // therefore gives 100 polls.
        fake.onPoll = [this, poll](int n) {
            if (n == poll) fake.queue.push_back(Quit());
        };
    }
    std::string RunCaptured() {
        testing::internal::CaptureStdout();
        EXPECT_EQ(theApp.Run(), 0);
        return testing::internal::GetCapturedStdout();
    }
    static std::string LogText() { return ReadWholeFile("Data/Error.txt"); }
};

}  // namespace

// The pause is 27 - 3 * speed milliseconds: speed 5 gives 12 and speed 8 gives 3. At 9 nothing is
// left and no sleep is called at all. A speed of 12 is brought down to 9 or less during the run.
// The pass that takes the quit still sleeps, hence 100 sleeps for 100 polls.
TEST_F(Loop, PassesSleepBySpeed) {
    const struct { uint32_t speed; unsigned ms; bool sleeps; } cases[] = {
        {0, 27, true}, {5, 12, true}, {8, 3, true}, {9, 0, false}, {12, 0, false},
    };
    for (const auto& c : cases) {
        ResetApp();
        fake.sleeps.clear();
        fake.polls = 0;
        theApp.speed = c.speed;
        QuitAt(99);
        RunCaptured();
        EXPECT_EQ(fake.polls, 100) << c.speed;
        if (c.sleeps) {
            EXPECT_EQ(fake.sleeps, std::vector<unsigned>(100, c.ms)) << c.speed;
        } else {
            EXPECT_TRUE(fake.sleeps.empty()) << c.speed;
        }
        EXPECT_LE(theApp.speed, 9u);
    }
}

TEST_F(Loop, NormalExit) {
    theApp.verbose = 1;
    QuitAt(3);
    EXPECT_EQ(RunCaptured(), "");
    EXPECT_EQ(LogText(), "[TitleSc] Main loop\r\n[Exiting] Normal exit\r\n");
    EXPECT_EQ(theApp.ExitCode(), 0);
}

TEST_F(Loop, FailureStatesPrintTheLog) {
    const struct { uint32_t state; const char* first; } cases[] = {
        {ST_SCRNERR, "Failed to initialize the screen.\r\n"},
        {ST_MEMERR, "Out of memory!\r\n"},
        {ST_FILEERR, "Error reading library file.\r\n"},
        {ST_LOGICERR, "Internal error.\r\nPlease notify Thornvale."},
        {ST_STARTUP, "Internal error.\r\n"},
    };
    for (const auto& c : cases) {
        ResetApp(c.state);
        // Run prints the whole log, so lines of the previous case would show up in this one's
        // output.
        unlink("Data/Error.txt");
        fake.polls = 0;
        std::string out = RunCaptured();
        EXPECT_EQ(fake.polls, 0) << c.state;  // the loop never ran
        std::string log = LogText();
        // rfind with position 0 tests only the start of the log, as the exit text may go on after
        // the part given here.
        EXPECT_EQ(log.rfind(std::string("[") + StateName(c.state) + "] " + c.first, 0), 0u) << log;
        EXPECT_EQ(out, log);
        EXPECT_NE(theApp.ExitCode(), 0);
    }
}

// A platform that tells failures in a box of its own: the box comes after
// the screen and the library are closed, the log holds the text before it,
// and the log is shown after the answer; the window shows nothing.
TEST(LoopFailureBox, LogFirstThenBoxThenTheLog) {
    struct BoxPlatform : FakePlatform {
        std::string logAtBox, text, shown;
        bool libOpenAtBox = true;
        bool HasFailureBox() const override { return true; }
        void FailureBox(const char* t) override {
            text = t;
            logAtBox = ReadWholeFile("Data/Error.txt");
            libOpenAtBox = theApp.lib != nullptr;
        }
        void ShowLog(const char* path) override { shown = ReadWholeFile(path); }
    };
    TempDir dir;
    mkdir("Data", 0750);
    BoxPlatform box;
    CPlatform* saved = platform;
    platform = &box;
    ResetApp(ST_FILEERR);
    // An open file gives Run something to close, so that a null lib inside FailureBox means it was
    // closed before the box.
    theApp.lib = std::fopen("Data/lib.tmp", "wb");
    EXPECT_EQ(theApp.Run(), 0);
    // box is local, so the global pointer is put back before the test can end.
    platform = saved;
    const std::string line = std::string("[FileErr] ") + ExitText(ST_FILEERR) + "\r\n";
    EXPECT_EQ(box.text, ExitText(ST_FILEERR));
    EXPECT_EQ(box.logAtBox, line);
    EXPECT_FALSE(box.libOpenAtBox);
    EXPECT_EQ(box.shown, line);
    EXPECT_EQ(box.polls, 0) << "no wait in the window";
    EXPECT_NE(theApp.ExitCode(), 0);
    ResetApp(ST_STARTUP);
}

TEST_F(Loop, ExitWaitsForTheCoreMenu) {
    theApp.state = ST_EXITING;
    theApp.coremode = 1001;
    fake.queue = {Key(true, 27)};
    RunCaptured();
    // The page stays open until the Escape taken after the first pass
    // closes it in the second; then the loop ends.
    EXPECT_EQ(fake.polls, 2);
    EXPECT_EQ(fake.sleeps.size(), 2u);
    EXPECT_EQ(theApp.coremode, 0u);
}

// A suspended state makes no timed pause: six polls, numbered 0 to 5, leave the sleep list empty.
TEST_F(Loop, SuspendedStatesOnlyTakeEvents) {
    theApp.state = ST_TITLEWAIT;
    QuitAt(5);
    RunCaptured();
    EXPECT_EQ(fake.polls, 6);
    EXPECT_TRUE(fake.sleeps.empty());
}

// Letters are kept under the codes of their capitals, so 'a' sets keydown[65] and 'b' keydown[66].
// Four queued events take four polls, the last one for the quit.
TEST_F(Loop, OneEventPerPass) {
    theApp.state = ST_RUNNING;
    fake.queue = {Key(true, 'a'), Key(true, 'b'), Key(false, 'a'), Quit()};
    fake.onPoll = [](int n) {
        // before each poll only the events of the earlier passes have arrived
        const bool a = theApp.keydown[65], b = theApp.keydown[66];
        if (n == 1) {
            EXPECT_TRUE(a && !b);
        } else if (n == 2) {
            EXPECT_TRUE(a && b);
        } else if (n == 3) {
            EXPECT_TRUE(!a && b);
        }
    };
    RunCaptured();
    EXPECT_EQ(fake.polls, 4);
}

// The first node is part of the list object and the second is linked through next. Two names per
// list therefore test both clearing the first and releasing the rest.
TEST_F(Loop, ShutdownReleasesTheLists) {
    theApp.files.Insert("x");
    theApp.files.Insert("y");
    gui.names.Insert("z");
    gui.names.Insert("w");
    QuitAt(0);
    RunCaptured();
    EXPECT_EQ(theApp.files.name[0], 0);
    EXPECT_EQ(theApp.files.next, nullptr);
    EXPECT_EQ(gui.names.name[0], 0);
    EXPECT_EQ(gui.names.next, nullptr);
}

// Suspend acts only on a fitting pair: title and running go to their waiting states and back,
// anything else keeps its state. When it acts it also clears held keys, so none stays down over
// the pause; entry 300 is beyond the part it clears.
TEST_F(Loop, Suspend) {
    const struct { uint32_t from; bool suspend; uint32_t to; bool acts; } cases[] = {
        {ST_TITLE, true, ST_TITLEWAIT, true},   {ST_RUNNING, true, ST_PLAYWAIT, true},
        {ST_EXITING, true, ST_EXITING, false},  {ST_TITLEWAIT, true, ST_TITLEWAIT, false},
        {ST_TITLEWAIT, false, ST_TITLE, true},  {ST_PLAYWAIT, false, ST_RUNNING, true},
        {ST_TITLE, false, ST_TITLE, false},     {ST_FILEERR, false, ST_FILEERR, false},
    };
    for (const auto& c : cases) {
        ResetApp(c.from);
        theApp.keydown[40] = 1;
        theApp.keydown[300] = 1;
        theApp.Suspend(c.suspend);
        EXPECT_EQ(theApp.state, c.to) << c.from << c.suspend;
        EXPECT_EQ(theApp.keydown[40], c.acts ? 0 : 1) << c.from << c.suspend;
        EXPECT_EQ(theApp.keydown[300], 1);
    }
}

TEST_F(Loop, CommandLine) {
    m_lpCmdLine = nullptr;
    EXPECT_EQ(theApp.CommandLine(), nullptr);
    m_lpCmdLine = "level.MLV";
    EXPECT_STREQ(theApp.CommandLine(), "level.MLV");
    // m_lpCmdLine is global, so later tests must find it null again.
    m_lpCmdLine = nullptr;
}

// A quit request ends the program from a help page, the options page and
// the log viewer too: the page closes as with Escape (the options page
// writes its settings) and the loop ends at its next top.
TEST_F(Loop, QuitClosesAnOpenCoreMenuPage) {
    for (uint32_t mode : {3u, 1000u, 1001u}) {
        ResetApp();
        WriteWholeFile("Data/Error.txt", "a line\r\n");
        // With the old settings file gone, finding "Speed:5" below proves that this run wrote it.
        std::remove("Data/Drovek.ini");
        theApp.coremode = mode;
        fake.polls = 0;
        fake.queue.clear();
        QuitAt(5);
        RunCaptured();
        EXPECT_EQ(theApp.state, uint32_t(ST_EXITING)) << mode;
        EXPECT_EQ(theApp.coremode, 0u) << mode;
        // The quit arrives at the sixth poll, which leaves at most three more for closing the page
        // and ending the loop.
        EXPECT_LT(fake.polls, 10) << mode;
        if (mode == 1001u) {
            EXPECT_NE(ReadWholeFile("Data/Drovek.ini").find("Speed:5"), std::string::npos);
        }
    }
}
