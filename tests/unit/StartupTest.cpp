/*
 * Runs InitInstance against a fake platform in a temporary folder and checks what it leaves in the
 * globals theApp and Audio and in the log file. A test first writes Data/Drovek.ini, or changes
 * the fake device, and then calls InitInstance, because the settings and the device are looked at
 * during that call. The globals outlive a test, so the fixture resets them on both sides.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include "Audio.h"
#include "FakePlatform.h"
#include "TempDir.h"

namespace {

// Start-up in a fresh folder without a data library: it stops at "Config".
class Startup : public ::testing::Test {
protected:
    TempDir dir;
    PlatformScope scope;
    void SetUp() override { ResetApp(ST_STARTUP); }
    void TearDown() override {
        ResetApp(ST_STARTUP);
        // The tests change these: a missing device clears both ok flags, and the settings cases
        // move the volume and the switches.
        Audio.soundok = Audio.musicok = 1;
        Audio.soundon = Audio.musicon = 1;
        Audio.volume = 5;
    }
    void Settings(const std::string& body) {
        // The result is ignored on purpose: from the second case of a loop on, the folder exists
        // and just the file is rewritten. The name line has to come before the body.
        mkdir("Data", 0750);
        WriteWholeFile("Data/Drovek.ini", std::string(AppName) + "\n" + body);
    }
    static std::string LogText() { return ReadWholeFile("Data/Error.txt"); }
};

}  // namespace

TEST_F(Startup, DefaultsWithoutSettings) {
    EXPECT_TRUE(theApp.InitInstance());
    struct stat st;
    EXPECT_EQ(stat("Data", &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    EXPECT_EQ(theApp.speed, 5u);
    EXPECT_EQ(theApp.detail, 1u);
    EXPECT_EQ(theApp.verbose, 0u);
    EXPECT_EQ(Audio.volume, 5u);
    EXPECT_EQ(Audio.soundon, 1);
    EXPECT_EQ(Audio.musicon, 1);
    EXPECT_EQ(theApp.keys, theApp.keydown);
    EXPECT_GE(theApp.day, 1u);
    EXPECT_LE(theApp.month, 12u);
    EXPECT_EQ(theApp.state, uint32_t(ST_FILEERR));  // no library here
}

TEST_F(Startup, SettingsFlagsAndNumbers) {
    // A key that is absent expects its default, so the fifth body gives speed 5. Other characters
    // before the digits are passed over: "x4" is 4 and "-3" is 3.
    const struct { const char* body; uint32_t speed, volume, detail, sound, music; } cases[] = {
        {"Speed:3\nVolume:7\n", 3, 7, 1, 1, 1},
        {"Speed:12\nVolume:12\n", 9, 9, 1, 1, 1},       // bounded to 0..9
        {"Speed:\nVolume:\n", 0, 0, 1, 1, 1},           // empty numbers are 0
        {"Speed:12345\nVolume:99999\n", 5, 5, 1, 1, 1},  // five characters: absent
        {"Detail:0\nSound:0\nMusic:0x\n", 5, 5, 0, 0, 0},
        {"Detail:\nSound:\nMusic:7\n", 5, 5, 1, 1, 1},   // empty flags are true
        {"Speed:x4\nVolume:-3\n", 4, 3, 1, 1, 1},
    };
    for (const auto& c : cases) {
        ResetApp(ST_STARTUP);
        Settings(c.body);
        theApp.InitInstance();
        EXPECT_EQ(theApp.speed, c.speed) << c.body;
        EXPECT_EQ(Audio.volume, c.volume) << c.body;
        EXPECT_EQ(theApp.detail, c.detail) << c.body;
        EXPECT_EQ(Audio.soundon, c.sound) << c.body;
        EXPECT_EQ(Audio.musicon, c.music) << c.body;
    }
}

TEST_F(Startup, VerboseLogsTheStagesButNeverStartup) {
    Settings("Verbose:1\n");
    WriteWholeFile("Data/Error.txt", "old run\r\n");
    theApp.InitInstance();
    EXPECT_EQ(theApp.verbose, 1u);
    // An exact match, so it also shows that the old text was replaced and that no stage after
    // Config was reached.
    EXPECT_EQ(LogText(), "[Startup] Initializing\r\n[Startup] Config\r\n");
}

TEST_F(Startup, QuietWithoutVerbose) {
    Settings("Verbose:0\n");
    WriteWholeFile("Data/Error.txt", "old run\r\n");
    theApp.InitInstance();
    EXPECT_EQ(LogText(), "");  // the old log is gone and nothing new was written
}

TEST_F(Startup, NoSoundDeviceRunsSilent) {
    scope.fake.audio = false;
    theApp.InitInstance();
    EXPECT_EQ(Audio.soundok, 0u);
    EXPECT_EQ(Audio.musicok, 0u);
    // No settings file asks for Verbose here, yet this line is logged.
    EXPECT_EQ(LogText(), "[Startup] No sound: no device here\r\n");
}
