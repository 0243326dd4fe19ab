// The generated sound effects and music tracks: formats the mixer and the
// Windows wave reader accept, lengths, silence of track 0, determinism.
#include <gtest/gtest.h>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include "MediaFormats.h"
#include "TempDir.h"

namespace {

// Files are numbered from 0, so the last ones are snd61.wav and trk13.mid.
constexpr int kSounds = 62, kTracks = 14;
constexpr size_t kBlockLimit = 2500000;  // packed blocks must fit the packer buffer

std::string Numbered(const std::string& dir, const char* stem, int n, const char* ext) {
    char name[32];
    // Pads the number to two digits: stem snd, number 7 and extension wav give /snd07.wav.
    std::snprintf(name, sizeof name, "/%s%02d.%s", stem, n, ext);
    return dir + name;
}

std::string SoundPath(const std::string& gen, int n) { return Numbered(gen + "/sounds", "snd", n, "wav"); }
std::string TrackPath(const std::string& gen, int n) { return Numbered(gen + "/music", "trk", n, "mid"); }

// The files the build generated; the tests compare and parse these and do not write to them.
const std::string kGen = std::string(BUILD_DIR) + "/gen";

// Longest run of consecutive full-scale samples in one channel.
int LongestClip(const std::vector<int16_t>& s, int channel) {
    int run = 0, longest = 0;
    // Samples of the two channels alternate, so starting at the channel number and stepping by two
    // stays within one channel.
    for (size_t i = channel; i < s.size(); i += 2) {
        // A quieter sample sets the run back to 0. The sequence 32767, 32767, 5, 32767 gives a
        // longest run of 2.
        run = (s[i] >= 32767 || s[i] <= -32767) ? run + 1 : 0;
        longest = std::max(longest, run);
    }
    return longest;
}

int Peak(const std::vector<int16_t>& s) {
    int p = 0;
    // Works in int because the absolute value of -32768 does not fit int16_t.
    for (int16_t v : s) p = std::max(p, std::abs(int(v)));
    return p;
}

}  // namespace

TEST(SoundAssets, EverySoundIsShortUnclippedStereoPcm) {
    for (int n = 0; n < kSounds; ++n) {
        SCOPED_TRACE("sound " + std::to_string(n));
        const std::string bytes = ReadWholeFile(SoundPath(kGen, n));
        ASSERT_FALSE(bytes.empty());
        EXPECT_LT(bytes.size(), kBlockLimit);
        const WaveInfo w = ParseWave(bytes);
        ASSERT_EQ(w.error, "");
        // Format 1 is plain PCM in a wave header.
        EXPECT_EQ(w.format, 1);
        EXPECT_EQ(w.channels, 2);
        EXPECT_EQ(w.rate, 22050u);
        EXPECT_EQ(w.bits, 16);
        ASSERT_GT(w.samples.size(), 0u);
        // Halving the sample count gives frames, one per channel pair; 44100 frames at 22050 a
        // second are two seconds.
        EXPECT_LE(w.samples.size() / 2, 22050u * 2) << "longer than two seconds";
        EXPECT_GT(Peak(w.samples), 3000) << "practically silent";
        // A single full-scale sample is a normal peak; two in a row count as clipping.
        EXPECT_LE(LongestClip(w.samples, 0), 1);
        EXPECT_LE(LongestClip(w.samples, 1), 1);
        EXPECT_EQ(w.samples[w.samples.size() - 1], 0) << "does not end at rest";
    }
}

TEST(SoundAssets, EveryTrackIsAValidMidiFile) {
    for (int n = 0; n < kTracks; ++n) {
        SCOPED_TRACE("track " + std::to_string(n));
        const std::string bytes = ReadWholeFile(TrackPath(kGen, n));
        ASSERT_FALSE(bytes.empty());
        EXPECT_LT(bytes.size(), kBlockLimit);
        const MidiInfo m = ParseMidi(bytes);
        EXPECT_EQ(m.error, "");
        // Holds for track 0 too: its silence must come from muted or very soft notes, not from an
        // empty track.
        EXPECT_FALSE(m.notes.empty());
    }
}

TEST(SoundAssets, TransitTrackIsShortAndSilent) {
    const std::string bytes = ReadWholeFile(TrackPath(kGen, 0));
    const MidiInfo m = ParseMidi(bytes);
    ASSERT_EQ(m.error, "");
    EXPECT_LT(bytes.size(), 256u);
    EXPECT_LT(m.seconds, 1.0);
    for (const MidiNote& n : m.notes) {
        // A note passes if its channel's volume is 0 or if it is struck with a velocity of 4 or
        // less.
        const bool muted = m.channelVolume[n.channel] == 0;
        EXPECT_TRUE(muted || n.velocity <= 4) << "audible note " << int(n.key);
    }
}

TEST(SoundAssets, MusicTracksAreDistinctPiecesOfAMinuteOrTwo) {
    std::set<std::string> seen;
    // Starts at 1 because track 0 is the short silent one.
    for (int n = 1; n < kTracks; ++n) {
        SCOPED_TRACE("track " + std::to_string(n));
        const std::string bytes = ReadWholeFile(TrackPath(kGen, n));
        const MidiInfo m = ParseMidi(bytes);
        ASSERT_EQ(m.error, "");
        EXPECT_GE(m.seconds, 50.0);
        EXPECT_LE(m.seconds, 130.0);
        EXPECT_GT(m.notes.size(), 200u);
        // Every part stops on the same tick, so a repeat starts in time.
        for (uint32_t end : m.trackEnds) EXPECT_EQ(end, m.endTick);
        for (const MidiNote& note : m.notes) EXPECT_LE(note.off, m.endTick);
        // insert() reports false in second when the same bytes are already in the set.
        EXPECT_TRUE(seen.insert(bytes).second) << "same as an earlier track";
    }
}

TEST(SoundAssets, GeneratorGivesTheSameBytesAgain) {
    TempDir tmp;
    // The quotes keep the command whole if a path contains spaces.
    const std::string cmd = "\"" + std::string(BUILD_DIR) + "/tools/sound/mksound\" \"" + tmp.path() + "\"";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    for (int n = 0; n < kSounds; ++n)
        EXPECT_EQ(ReadWholeFile(SoundPath(tmp.path(), n)), ReadWholeFile(SoundPath(kGen, n))) << "sound " << n;
    // Equal results cannot come from two missing files, since the tests above require the ones in
    // kGen to be non-empty.
    for (int n = 0; n < kTracks; ++n)
        EXPECT_EQ(ReadWholeFile(TrackPath(tmp.path(), n)), ReadWholeFile(TrackPath(kGen, n))) << "track " << n;
}

// The readers above must refuse damaged files, or the checks prove nothing.
TEST(SoundAssets, ReadersRefuseDamagedFiles) {
    const std::string wave = ReadWholeFile(SoundPath(kGen, 57));
    const std::string midi = ReadWholeFile(TrackPath(kGen, 0));
    // The undamaged files must parse first; otherwise a refusal below could have another cause
    // than the damage.
    ASSERT_EQ(ParseWave(wave).error, "");
    ASSERT_EQ(ParseMidi(midi).error, "");
    std::string bigData = wave;
    // Bytes 40 to 43 of the usual 44-byte wave header hold the data length, lowest byte first. A
    // length of 0x1000 becomes 0xFFFF.
    bigData[40] = char(0xFF);  // data length past the end
    bigData[41] = char(0xFF);
    // Cuts off the three-byte end-of-track event. The chunk length still counts them, so the track
    // data ends too early.
    const std::string noEnd = midi.substr(0, midi.size() - 3);
    std::string noEndFixed = noEnd;
    // Offset 21 is the lowest byte of the track length: 14 bytes of file header, 4 of chunk name,
    // then a 4-byte length with the highest byte first. With the length corrected, the missing end
    // event is the one fault left.
    noEndFixed[21] = char(noEndFixed[21] - 3);  // chunk length to match
    std::string badData = midi;
    // The last four bytes are the end event and the delta time before it, so the fifth from the
    // end belongs to the last note-off. MIDI data bytes must stay below 0x80.
    badData[badData.size() - 5] = char(0x80);  // note-off velocity with the top bit set
    const struct {
        const char* what;
        std::string bytes;
        bool isWave;
    } cases[] = {
        {"wave cut in the header", wave.substr(0, 30), true},
        {"wave data past the end", bigData, true},
        {"wave without RIFF", "RIFX" + wave.substr(4), true},
        {"midi cut short", noEnd, false},
        {"midi without end-of-track", noEndFixed, false},
        {"midi data byte with top bit", badData, false},
        {"midi empty", "", false},
    };
    for (const auto& c : cases) {
        // The reader is chosen by the kind of file; each case must give some error text, whichever
        // it is.
        const std::string err = c.isWave ? ParseWave(c.bytes).error : ParseMidi(c.bytes).error;
        EXPECT_NE(err, "") << c.what;
    }
}
