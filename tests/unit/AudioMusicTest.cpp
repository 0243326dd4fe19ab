// Track requests, the pass through track 0, random picks and their wait.
#include "AudioFixture.h"
#include <cstdlib>
#include <sys/stat.h>

namespace {

struct RequestCase {
    uint32_t cur, req;  // before the request
    uint32_t a, b;
    uint32_t wantReq, wantLow, wantHigh;
};

const RequestCase kRequests[] = {
    {0, 0, 5, 3, 5, 0, 0},       // a above b: a single track
    {0, 0, 30, 40, 13, 0, 0},    // both cut to the last of 14 tracks
    {0, 7, 0, 5, 7, 0, 5},       // a range starting at 0: request unchanged
    {0, 0, 1, 0, 1, 0, 0},       // the title track
    {1, 1, 2, 13, 0, 2, 13},     // current outside the range: stop it first
    {5, 5, 2, 13, 5, 2, 13},     // current inside plays on
    {0, 0, 2, 13, 0, 2, 13},     // nothing playing: the pick follows
    {0, 0, 3, 40, 0, 3, 13},     // high end cut
    {0, 0, 13, 40, 13, 0, 0},    // cut to one track: no range
};

}  // namespace

TEST_F(AudioTest, RequestsSetTrackAndRange) {
    Start();
    for (const RequestCase& c : kRequests) {
        audio.curtrack = c.cur;
        audio.reqtrack = c.req;
        audio.rangelow = audio.rangehigh = 9;
        audio.Music(c.a, c.b);
        SCOPED_TRACE(testing::Message() << "Music(" << c.a << ", " << c.b << ")");
        EXPECT_EQ(audio.reqtrack, c.wantReq);
        EXPECT_EQ(audio.rangelow, c.wantLow);
        EXPECT_EQ(audio.rangehigh, c.wantHigh);
    }
}

TEST_F(AudioTest, RangeFromZeroNeverPicks) {
    Start();
    audio.Music(0, 5);
    Passes(100);
    EXPECT_EQ(audio.reqtrack, 0u);
    EXPECT_TRUE(fake.loaded.empty());
}

TEST_F(AudioTest, FirstUpdateStagesTrackOneIntoTheMusicFile) {
    Start();
    audio.Music(1, 0);
    audio.Update();
    EXPECT_EQ(audio.curtrack, 1u);
    ASSERT_EQ(fake.loadPaths.size(), 1u);
    EXPECT_EQ(fake.loadPaths[0], dir.path() + "/drovek.mid");
    EXPECT_EQ(LastStaged(), 1);
    EXPECT_EQ(fake.plays, 1);
    // A single track plays once and is not repeated.
    fake.playing = false;
    Passes(50);
    EXPECT_EQ(fake.loaded.size(), 1u);
}

TEST_F(AudioTest, ChangePassesThroughTrackZero) {
    Start();
    audio.Music(1, 0);
    audio.Update();
    audio.Music(4, 0);
    audio.Update();
    EXPECT_EQ(audio.curtrack, 0u);
    EXPECT_FALSE(fake.playing);
    EXPECT_EQ(fake.loaded.size(), 1u);  // track 0 is absent: nothing staged
    audio.Update();
    EXPECT_EQ(audio.curtrack, 4u);
    EXPECT_EQ(LastStaged(), 4);
}

TEST_F(AudioTest, RangeStopsTrackPicksAtOnceThenWaitsTwelvePasses) {
    srand(7);
    Start();
    audio.Music(1, 0);
    audio.Update();
    audio.Music(2, 13);
    audio.Update();  // track 1 stops
    EXPECT_EQ(audio.curtrack, 0u);
    EXPECT_FALSE(fake.playing);
    audio.Update();  // silent: the first pick without waiting
    uint32_t first = audio.reqtrack;
    EXPECT_GE(first, 2u);
    EXPECT_LE(first, 13u);
    audio.Update();
    EXPECT_EQ(audio.curtrack, first);
    EXPECT_EQ(LastStaged(), static_cast<int>(first));
    Passes(40);  // plays on
    EXPECT_EQ(audio.reqtrack, first);
    fake.playing = false;  // the track ends
    Passes(12);
    EXPECT_EQ(audio.reqtrack, first);
    audio.Update();
    uint32_t second = audio.reqtrack;
    EXPECT_NE(second, first);
    audio.Update();
    EXPECT_EQ(audio.curtrack, 0u);
    audio.Update();
    EXPECT_EQ(audio.curtrack, second);
    EXPECT_EQ(LastStaged(), static_cast<int>(second));
}

// Plays n random tracks of the range to their end; returns the order.
static std::vector<uint32_t> PlayRange(CAudio& audio, FakeAudio& fake, uint32_t a, uint32_t b, int n) {
    std::vector<uint32_t> order;
    audio.Music(a, b);
    for (int pass = 0; pass < 100000 && static_cast<int>(order.size()) < n; pass++) {
        uint32_t before = audio.curtrack;
        audio.Update();
        if (audio.curtrack != before && audio.curtrack != 0) {
            order.push_back(audio.curtrack);
            fake.playing = false;  // each track ends at once
        }
    }
    return order;
}

TEST_F(AudioTest, FourOrMoreTracksNeverRepeatTheLastTwo) {
    const uint32_t ranges[][2] = {{2, 13}, {2, 5}, {7, 10}};
    for (unsigned seed = 1; seed < 6; seed++) {
        for (const auto& r : ranges) {
            srand(seed);
            Start();
            std::vector<uint32_t> order = PlayRange(audio, fake, r[0], r[1], 60);
            ASSERT_EQ(order.size(), 60u);
            for (size_t i = 0; i < order.size(); i++) {
                EXPECT_GE(order[i], r[0]);
                EXPECT_LE(order[i], r[1]);
                if (i >= 1) {
                    EXPECT_NE(order[i], order[i - 1]);
                }
                if (i >= 2) {
                    EXPECT_NE(order[i], order[i - 2]);
                }
            }
        }
    }
}

TEST_F(AudioTest, TwoOrThreeTracksLetThePreviousComeBack) {
    srand(3);
    Start();
    std::vector<uint32_t> two = PlayRange(audio, fake, 2, 3, 20);
    ASSERT_EQ(two.size(), 20u);
    for (size_t i = 1; i < two.size(); i++) EXPECT_NE(two[i], two[i - 1]);
    EXPECT_EQ(two[0], two[2]);

    audio.curtrack = audio.reqtrack = 0;
    std::vector<uint32_t> three = PlayRange(audio, fake, 2, 4, 60);
    ASSERT_EQ(three.size(), 60u);
    bool cameBack = false;
    for (size_t i = 1; i < three.size(); i++) {
        EXPECT_NE(three[i], three[i - 1]);
        if (i >= 2 && three[i] == three[i - 2]) cameBack = true;
    }
    EXPECT_TRUE(cameBack);
}

TEST_F(AudioTest, MusicSwitchOffAndOnRestartsTheTrack) {
    Start();
    audio.Music(1, 0);
    audio.Update();
    audio.musicon = 0;
    audio.Suspend();  // as the options page does
    EXPECT_EQ(audio.curtrack, 0u);
    EXPECT_FALSE(fake.playing);
    Passes(10);
    EXPECT_EQ(fake.loaded.size(), 1u);
    audio.musicon = 1;
    audio.Update();
    EXPECT_EQ(fake.loaded.size(), 2u);
    EXPECT_EQ(LastStaged(), 1);
    EXPECT_TRUE(fake.playing);
}

TEST_F(AudioTest, StagingFailuresLeaveTheMusicSilent) {
    Start();
    // A track entry of 0 plays nothing.
    MediaRef[19 + 3] = 0;
    audio.Music(3, 0);
    Passes(3);
    EXPECT_EQ(audio.curtrack, 3u);
    EXPECT_TRUE(fake.loaded.empty());
    // A damaged block is not written or loaded.
    MediaRef[19 + 3] = 7;
    audio.Music(5, 0);
    Passes(2);
    audio.Music(3, 0);
    Passes(2);
    EXPECT_EQ(fake.loaded.size(), 1u);
    EXPECT_EQ(LastStaged(), 5);
    // An item of a second library that is not open.
    MediaRef[19 + 6] = MediaRef[19 + 6] | MEDIA_SECOND;
    audio.Music(6, 0);
    Passes(2);
    EXPECT_EQ(audio.curtrack, 6u);
    EXPECT_EQ(fake.loaded.size(), 1u);
    // With the second library open it is read from there.
    theApp.lib2 = fopen(libPath.c_str(), "rb");
    audio.Music(2, 0);
    Passes(2);
    audio.Music(6, 0);
    Passes(2);
    EXPECT_EQ(LastStaged(), 6);
}

TEST_F(AudioTest, LoadAndPlayFailuresAreLoggedOnce) {
    ASSERT_EQ(mkdir(dir.file("Data").c_str(), 0750), 0);
    Start();
    fake.loadResult = false;
    audio.Music(1, 0);
    Passes(5);
    fake.loadResult = true;
    fake.playResult = false;
    audio.Music(2, 0);
    Passes(5);
    EXPECT_EQ(Log(), "[TitleSc] fake mixer failure\r\n[TitleSc] fake mixer failure\r\n");
}

TEST_F(AudioTest, MusicFileNameIsBounded) {
    // No string 644: no music, nothing written.
    StrTable[644] = nullptr;
    Start();
    EXPECT_STREQ(audio.musicfile, "");
    audio.Music(1, 0);
    Passes(3);
    EXPECT_TRUE(fake.loaded.empty());
    // Base folder and name longer than the path: no music either.
    std::string longName = "/" + std::string(300, 'm') + ".mid";
    StrTable[644] = longName.c_str();
    audio.BuildMusicPath(true);
    EXPECT_STREQ(audio.musicfile, "");
    std::string fits = "/" + std::string(255 - dir.path().size() - 1, 'm');
    StrTable[644] = fits.c_str();
    audio.BuildMusicPath(true);
    EXPECT_EQ(std::string(audio.musicfile), dir.path() + fits);
    // The Windows form keeps backslashes; this program turns them into slashes.
    StrTable[644] = "\\sub\\song.mid";
    audio.BuildMusicPath(false);
    EXPECT_EQ(std::string(audio.musicfile), dir.path() + "\\sub\\song.mid");
    audio.BuildMusicPath(true);
    EXPECT_EQ(std::string(audio.musicfile), dir.path() + "/sub/song.mid");
}

TEST_F(AudioTest, NothingHappensWhileMusicIsNotUsable) {
    Start();
    audio.musicok = 0;
    audio.Music(1, 0);
    Passes(5);
    EXPECT_TRUE(fake.loaded.empty());
    audio.curtrack = 4;
    audio.Suspend();
    EXPECT_EQ(audio.curtrack, 4u);
    EXPECT_EQ(fake.musicHalts, 0);
    EXPECT_EQ(fake.soundHalts, 1);
}
