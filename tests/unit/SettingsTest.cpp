/*
 * Tests the settings file Data/Drovek.ini through theApp: CfgOpen() loads it into a buffer,
 * CfgRead() looks a key up there, CfgWrite() changes the buffer, and CfgClose() saves it. The
 * buffer is global, so the fixture forgets it before each test. Load() writes a file with the
 * signature line and opens it; Get() turns a lookup into a string, with <absent> for a failed one.
 */
#include <gtest/gtest.h>
#include <string>
#include <csignal>
#include <filesystem>
#include <sys/resource.h>
#include <sys/stat.h>
#include "Kernel.h"
#include "TempDir.h"
#include "SettingsReset.h"

namespace {

// Files in Data/: no temporary file may be left behind.
int DataFiles() {
    // Counts regular files in Data/, so a result of 1 means the settings file stands alone.
    int n = 0;
    for (const auto& e : std::filesystem::directory_iterator("Data")) n += e.is_regular_file();
    return n;
}

// Each test starts in a fresh folder holding Data/, with no base directory.
class Settings : public ::testing::Test {
protected:
    TempDir dir;
    void SetUp() override {
        mkdir("Data", 0750);
        // With an empty base directory the settings path is relative to the current folder.
        theApp.basedir[0] = 0;
        theApp.state = ST_STARTUP;
        theApp.verbose = 0;
        ForgetSettings();
    }
    void TearDown() override { theApp.basedir[0] = 0; }
    // Loads a settings file with the given body after the signature line.
    void Load(const std::string& body) {
        WriteWholeFile("Data/Drovek.ini", std::string(AppName) + "\n" + body);
        ASSERT_TRUE(theApp.CfgOpen(false));
    }
    std::string Get(const char* key, long size = 256) {
        // The preset text would show up if CfgRead() reported success without filling the buffer.
        char buf[300] = "junk";
        if (!theApp.CfgRead(key, buf, size)) return "<absent>";
        return buf;
    }
};

}  // namespace

TEST_F(Settings, MissingFile) {
    // Opening with false needs an existing file and must not create one; opening with true creates
    // it empty.
    EXPECT_FALSE(theApp.CfgOpen(false));
    struct stat st;
    EXPECT_NE(stat("Data/Drovek.ini", &st), 0);
    EXPECT_TRUE(theApp.CfgOpen(true));
    EXPECT_EQ(ReadWholeFile("Data/Drovek.ini"), "");
}

TEST_F(Settings, LookupGrammar) {
    Load("Sound:0\nSounds:7\nMusic:1\r\nVolume:\nSpeed:12345\nSpeed:6\nnocolon\nHiRes:1\nHiRes:0\n");
    EXPECT_EQ(Get("Sound"), "0");
    EXPECT_EQ(Get("Sounds"), "7");
    EXPECT_EQ(Get("Music"), "1");
    EXPECT_EQ(Get("Volume"), "");
    EXPECT_EQ(Get("Speed", 5), "6");         // five characters do not fit: the next line counts
    EXPECT_EQ(Get("Speed"), "12345");
    EXPECT_EQ(Get("HiRes"), "1");            // the first occurrence wins
    EXPECT_EQ(Get("Detail"), "<absent>");
    EXPECT_EQ(Get("nocolon"), "<absent>");
    EXPECT_EQ(Get("Soun"), "<absent>");
    char buf[4] = "abc";
    EXPECT_FALSE(theApp.CfgRead(nullptr, buf, 4));
    EXPECT_FALSE(theApp.CfgRead("Sound", nullptr, 4));
    EXPECT_FALSE(theApp.CfgRead("Sound", buf, 0));
    // The refused calls must leave the caller's buffer as it was, so a default placed there
    // beforehand survives.
    EXPECT_STREQ(buf, "abc");
}

TEST_F(Settings, FirstLineIsNeverRead) {
    // The first line is the signature's place and is skipped whatever it holds, so the second
    // Sound counts.
    WriteWholeFile("Data/Drovek.ini", "Sound:1\nSound:0\n");
    ASSERT_TRUE(theApp.CfgOpen(false));
    EXPECT_EQ(Get("Sound"), "0");
    WriteWholeFile("Data/Drovek.ini", "only one line");
    ASSERT_TRUE(theApp.CfgOpen(false));
    EXPECT_EQ(Get("Sound"), "<absent>");
}

TEST_F(Settings, FourCharactersFitFiveDoNot) {
    // A size of 5 includes the terminating zero, which leaves four characters. A longer value
    // counts as absent and is not cut.
    Load("Volume:1234\nSpeed:12345\n");
    EXPECT_EQ(Get("Volume", 5), "1234");
    EXPECT_EQ(Get("Speed", 5), "<absent>");
}

TEST_F(Settings, HighBytesEndALine) {
    Load("Music:1\xe9Sound:0\n");
    EXPECT_EQ(Get("Music"), "1");
    EXPECT_EQ(Get("Sound"), "0");
}

TEST_F(Settings, LongLinesAreCut) {
    std::string value(300, 'v');
    Load("Key:" + value + "\nNext:1\n");
    // A stored line keeps 255 characters: Key: takes 4, which leaves 251 for the value. The rest
    // is dropped and does not become a line of its own.
    EXPECT_EQ(Get("Key", 300), value.substr(0, 251));
    EXPECT_EQ(Get("Next"), "1");
}

TEST_F(Settings, SixtyFourSlots) {
    std::string body;
    // 65 keys for 64 slots, K0 to K63. The blank lines between them must take no slot, or K63
    // would be lost as well.
    for (int i = 0; i < 65; ++i) body += "K" + std::to_string(i) + ":" + std::to_string(i) + "\n\n";
    Load(body);
    EXPECT_EQ(Get("K63"), "63");
    EXPECT_EQ(Get("K64"), "<absent>");
    theApp.CfgWrite("New", "1");  // full: dropped
    EXPECT_EQ(Get("New"), "<absent>");
    theApp.CfgWrite("K5", "five");  // an existing key is still replaced
    EXPECT_EQ(Get("K5"), "five");
    theApp.CfgClose();
    // Reopening reads the saved file, which shows that the limit and the replaced value hold on
    // disk too.
    ASSERT_TRUE(theApp.CfgOpen(false));
    EXPECT_EQ(Get("K63"), "63");
    EXPECT_EQ(Get("K64"), "<absent>");
    EXPECT_EQ(Get("K5"), "five");
}

TEST_F(Settings, WriteAndSave) {
    Load("Sound:1\nBad line\nSound:9\n");
    // Replaces the first Sound line; the later duplicate and the line without a colon are written
    // back unchanged. A null key or value is ignored.
    theApp.CfgWrite("Sound", "0");
    theApp.CfgWrite("Speed", MkStr(7));
    theApp.CfgWrite(nullptr, "1");
    theApp.CfgWrite("Music", nullptr);
    ASSERT_TRUE(theApp.CfgOpen(true));  // keeps the buffer, reads nothing
    theApp.CfgClose();
    EXPECT_EQ(ReadWholeFile("Data/Drovek.ini"),
              std::string(AppName) + "\nSound:0\nBad line\nSound:9\nSpeed:7\n");
    EXPECT_EQ(DataFiles(), 1);
}

TEST_F(Settings, WriteCutsTo255) {
    Load("");
    std::string value(300, 'w');
    theApp.CfgWrite("Long", value.c_str());
    // The same 255-character limit applies to writing: Long: takes 5, which leaves 250.
    EXPECT_EQ(Get("Long", 300), value.substr(0, 250));
}

TEST_F(Settings, PathFollowsTheBaseDirectory) {
    Load("Speed:3\n");
    mkdir("elsewhere", 0750);
    // Must be taken before the change of folder. The save then goes to the first folder's Data/,
    // although the program now stands elsewhere.
    ASSERT_TRUE(theApp.CurrentDirectory(theApp.basedir, sizeof theApp.basedir));
    ASSERT_TRUE(theApp.ChangeDirectory("elsewhere", false));
    theApp.CfgWrite("Speed", "4");
    theApp.CfgClose();
    ASSERT_TRUE(theApp.ChangeDirectory("..", false));
    EXPECT_EQ(ReadWholeFile("Data/Drovek.ini"), std::string(AppName) + "\nSpeed:4\n");
}

TEST_F(Settings, FailedSaveKeepsTheOldFile) {
    Load("Speed:3\n");
    const std::string old = ReadWholeFile("Data/Drovek.ini");
    theApp.CfgWrite("Speed", "4");
    {
        // A file-size limit below the signature: the writes fail, as on a full disk.
        rlimit saved;
        getrlimit(RLIMIT_FSIZE, &saved);
        // Going over the limit raises SIGXFSZ, which by default ends the process. Ignored, it lets
        // the write fail with an error instead.
        auto prev = signal(SIGXFSZ, SIG_IGN);
        rlimit small = saved;
        // Lowers the soft limit alone, so the saved value can be restored without extra rights.
        small.rlim_cur = 10;
        setrlimit(RLIMIT_FSIZE, &small);
        theApp.CfgClose();
        // Restored before the checks, since a test report sent to a file would run into the limit
        // as well.
        setrlimit(RLIMIT_FSIZE, &saved);
        signal(SIGXFSZ, prev);
        EXPECT_EQ(ReadWholeFile("Data/Drovek.ini"), old);
        EXPECT_EQ(DataFiles(), 1);
    }
}
