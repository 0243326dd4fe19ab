// Start-up, sounds, volume, suspend and shutdown of the audio object.
#include "AudioFixture.h"
#include <sys/stat.h>

TEST_F(AudioTest, InitCutsCountsOpensTheOutputAndCountsSteps) {
    ASSERT_EQ(mkdir(dir.file("Data").c_str(), 0750), 0);
    theApp.HandleProgBar(true, true);
    theApp.progsteps = 15;
    audio.volume = 7;
    Start();
    EXPECT_EQ(audio.soundbase, 33u);
    EXPECT_EQ(audio.musicbase, 19u);
    EXPECT_EQ(audio.soundcount, 62u);
    EXPECT_EQ(audio.trackcount, 14u);
    EXPECT_EQ(std::string(audio.musicfile), dir.path() + "/drovek.mid");
    EXPECT_EQ(fake.opens, 1);
    EXPECT_EQ(fake.rate, 22050);
    EXPECT_EQ(fake.channels, 2);
    EXPECT_EQ(fake.chunk, 2048);
    EXPECT_EQ(fake.volume, 12);
    // 14 tracks + 2 steps: the 16th is the one past the 15 expected.
    EXPECT_EQ(Log(), "[TitleSc] 16\r\n");

    theApp.progsteps = 1000;
    audio.Init(1, 2, 500, 40);
    EXPECT_EQ(audio.soundcount, MAX_SOUNDS);
    EXPECT_EQ(audio.trackcount, MAX_TRACKS);
}

TEST_F(AudioTest, FailedOutputLeavesTheRunSilent) {
    ASSERT_EQ(mkdir(dir.file("Data").c_str(), 0750), 0);
    fake.openResult = false;
    Start();
    EXPECT_EQ(audio.soundok, 0u);
    EXPECT_EQ(audio.musicok, 0u);
    EXPECT_EQ(Log(), "[TitleSc] fake mixer failure\r\n");
    audio.Music(1, 0);
    Passes(3);
    audio.Sound(1);
    EXPECT_TRUE(fake.loaded.empty());
    EXPECT_TRUE(fake.sounds.empty());
    // No sound device at all: the output is not even tried.
    CAudio quiet;
    quiet.SetBackend(&fake);
    quiet.soundok = quiet.musicok = 0;
    quiet.Init(33, 19, 62, 14);
    EXPECT_EQ(fake.opens, 1);
}

TEST_F(AudioTest, VolumeIsCutToNineAndNeverReadsPastTheTable) {
    const int mixer[] = {0, 0, 1, 2, 5, 7, 10, 12, 15, 15, 15, 15, 15};
    for (unsigned level = 0; level < 13; level++) {
        audio.SetVolume(level);
        EXPECT_EQ(audio.volume, level < 9 ? level : 9u) << level;
        EXPECT_EQ(fake.volume, mixer[level]) << level;
    }
    // A settings value out of range is cut when the output starts.
    audio.volume = 4000000000u;
    Start();
    EXPECT_EQ(audio.volume, 9u);
    EXPECT_EQ(fake.volume, 15);
}

TEST_F(AudioTest, SoundIsExpandedOnceAndPlayedFromTheCache) {
    Start();
    audio.Sound(5);
    ASSERT_EQ(fake.sounds.size(), 1u);
    EXPECT_EQ(fake.sounds[0].n, 5u);
    EXPECT_EQ(fake.sounds[0].bytes, SoundBytes(5));
    // Other packer users and a vanished entry do not matter the second time.
    pack.InitBuffer();
    pack.WriteD(0xDEADBEEF);
    MediaRef[33 + 5] = 0;
    audio.Sound(5);
    audio.Sound(5);
    ASSERT_EQ(fake.sounds.size(), 3u);
    EXPECT_EQ(fake.sounds[2].data, fake.sounds[0].data);
    EXPECT_EQ(fake.sounds[2].bytes, SoundBytes(5));
    audio.Sound(61);
    ASSERT_EQ(fake.sounds.size(), 4u);
    EXPECT_EQ(fake.sounds[3].bytes, SoundBytes(61));
}

TEST_F(AudioTest, SoundsThatCannotPlay) {
    Start();
    audio.Sound(62);  // past the count
    audio.soundon = 0;
    audio.Sound(1);
    audio.soundon = 1;
    audio.soundok = 0;
    audio.Sound(1);
    audio.soundok = 1;
    EXPECT_TRUE(fake.sounds.empty());
    EXPECT_EQ(audio.soundcache[1], nullptr);

    // Absent or damaged: nothing plays and a later call tries again.
    uint32_t good = MediaRef[33 + 2];
    const uint32_t bad[] = {0, 3, good | MEDIA_SECOND};
    for (uint32_t ref : bad) {
        MediaRef[33 + 2] = ref;
        audio.Sound(2);
        EXPECT_TRUE(fake.sounds.empty()) << ref;
        EXPECT_EQ(audio.soundcache[2], nullptr) << ref;
    }
    MediaRef[33 + 2] = good;
    audio.Sound(2);
    ASSERT_EQ(fake.sounds.size(), 1u);
    EXPECT_EQ(fake.sounds[0].bytes, SoundBytes(2));
}

TEST_F(AudioTest, SoundBasesPastTheTableFindNothing) {
    audio.Init(210, 19, 62, 14);
    audio.Sound(20);  // index 230
    EXPECT_TRUE(fake.sounds.empty());
    audio.Init(33, 210, 62, 14);
    audio.Music(10, 0);
    Passes(3);
    EXPECT_TRUE(fake.loaded.empty());
}

TEST_F(AudioTest, SuspendHaltsMusicAndSoundsDestroyCloses) {
    Start();
    audio.Music(1, 0);
    audio.Update();
    audio.Suspend();
    EXPECT_EQ(audio.curtrack, 0u);
    EXPECT_EQ(fake.musicHalts, 2);  // once when staging, once now
    EXPECT_EQ(fake.soundHalts, 1);
    audio.Update();  // the requested track starts again
    EXPECT_EQ(fake.loaded.size(), 2u);
    audio.soundok = 0;
    audio.Suspend();
    EXPECT_EQ(fake.soundHalts, 1);
    audio.Destroy();
    EXPECT_EQ(fake.closes, 1);
}

TEST(AudioObject, StartsAsConstructed) {
    CAudio a;
    EXPECT_EQ(a.volume, 5u);
    EXPECT_EQ(a.pan, 0u);
    EXPECT_EQ(a.soundok + a.musicok + a.usedsound + a.usedmusic, 4u);
    EXPECT_EQ(a.musicon + a.soundon, 0);
    EXPECT_EQ(a.curtrack + a.reqtrack + a.rangelow + a.rangehigh + a.soundcount + a.trackcount, 0u);
    EXPECT_EQ(a.Backend(), NullAudioBackend());
    // Without a sound library the run is silent.
    a.musicon = a.soundon = 1;
    a.Init(33, 19, 62, 14);
    EXPECT_EQ(a.musicok, 0u);
}
