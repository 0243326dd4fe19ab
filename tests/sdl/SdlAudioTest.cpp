// The SDL_mixer back end on SDL's dummy audio driver: samples from memory,
// MIDI music from the music file, and the audio object driving both.
#include "AudioFixture.h"
#include <SDL.h>
#include <SDL_mixer.h>
#include <atomic>
#include <cmath>
#include "SdlAudio.h"

namespace {

// These two write little-endian, the byte order of RIFF: Put32 sends the low half first, so 22050
// (0x5622) becomes 22 56 00 00.
void Put16(std::string& s, unsigned v) { s += char(v & 0xFF), s += char((v >> 8) & 0xFF); }
void Put32(std::string& s, unsigned v) { Put16(s, v & 0xFFFF), Put16(s, v >> 16); }
// Highest byte first, as MIDI files store their numbers: 480 in two bytes becomes 01 E0.
void PutBE(std::string& s, unsigned v, int bytes) {
    for (int i = bytes - 1; i >= 0; i--) s += char((v >> (8 * i)) & 0xFF);
}

// A mono 16-bit RIFF WAVE file of a short tone.
std::string MakeWave(unsigned ms) {
    // Integer division drops the fraction: 50 ms gives 1102 samples, 2000 ms gives 44100.
    unsigned samples = 22050 * ms / 1000;
    std::string pcm;
    for (unsigned i = 0; i < samples; i++)
        Put16(pcm, static_cast<uint16_t>(static_cast<int16_t>(8000 * std::sin(i * 0.1))));
    std::string w = "RIFF";
    // The RIFF size leaves out its own 8-byte header: 4 for "WAVE", 24 for the fmt chunk and 8 for
    // the data header make 36, plus the samples.
    Put32(w, 36 + static_cast<unsigned>(pcm.size()));
    w += "WAVEfmt ";
    Put32(w, 16);
    // PCM, one channel, 22050 Hz, 44100 bytes a second (2 a sample), 2 bytes a frame, 16 bits.
    Put16(w, 1), Put16(w, 1), Put32(w, 22050), Put32(w, 44100), Put16(w, 2), Put16(w, 16);
    w += "data";
    Put32(w, static_cast<unsigned>(pcm.size()));
    return w + pcm;
}

// A Standard MIDI File of four piano notes.
std::string MakeMidi() {
    // The explicit length keeps the zero bytes, which would otherwise end the literal. Delta 0,
    // then program 0 on the first channel.
    std::string ev = std::string("\x00\xC0\x00", 3);
    for (unsigned char note : {60, 64, 67, 72}) {
        ev += std::string("\x00\x90", 2) + char(note) + char(100);
        // The delta 81 70 is a variable-length number: 1 * 128 + 112 = 240 ticks, half a quarter
        // note at 480 ticks. With no tempo event the default of 120 beats a minute holds, so each
        // note lasts 0.25 s.
        ev += std::string("\x81\x70\x80", 3) + char(note) + char(0);
    }
    ev += std::string("\x00\xFF\x2F\x00", 4);
    std::string m = "MThd";
    PutBE(m, 6, 4), PutBE(m, 0, 2), PutBE(m, 1, 2), PutBE(m, 480, 2);
    m += "MTrk";
    PutBE(m, static_cast<unsigned>(ev.size()), 4);
    return m + ev;
}

// Atomic because the mixer's callback adds to it on SDL's audio thread while the test polls it.
std::atomic<long> heard{0};

// len counts bytes, so len / 2 is the number of 16-bit samples over both channels. The threshold
// of 200 keeps faint noise from counting as sound.
void CountLoud(void*, Uint8* stream, int len) {
    const Sint16* s = reinterpret_cast<const Sint16*>(stream);
    long loud = 0;
    for (int i = 0; i < len / 2; i++)
        if (s[i] > 200 || s[i] < -200) loud++;
    heard += loud;
}

// Waits up to ms for the mixer's output to carry sound.
bool HeardWithin(unsigned ms) {
    // Returns at the first loud buffer, so a long sound is still playing afterwards. heard must be
    // zeroed before the wait, or an earlier count passes at once.
    for (unsigned t = 0; t < ms && heard == 0; t += 10) SDL_Delay(10);
    return heard > 0;
}

class SdlAudioTest : public AudioTest {
protected:
    std::string Track(unsigned) override { return MakeMidi(); }
    std::string Effect(unsigned) override { return MakeWave(50); }
};

}  // namespace

TEST(SdlAudioBackend, SamplesFromMemoryOnFreeChannels) {
    CAudioBackend* mixer = SdlAudioBackend();
    ASSERT_TRUE(mixer->Open(22050, 2, 2048)) << mixer->Error();
    int rate = 0, channels = 0;
    Uint16 format = 0;
    ASSERT_TRUE(Mix_QuerySpec(&rate, &format, &channels));
    EXPECT_EQ(rate, 22050);
    EXPECT_EQ(format, AUDIO_S16SYS);
    EXPECT_EQ(channels, 2);

    std::string wave = MakeWave(2000);
    auto data = reinterpret_cast<const unsigned char*>(wave.data());
    heard = 0;
    Mix_SetPostMix(CountLoud, nullptr);
    EXPECT_TRUE(mixer->PlaySound(4, data, static_cast<unsigned>(wave.size())));
    // The wave lasts 2 s and this wait ends early, so the first channel is still busy when the
    // loop below fills the rest, starting from 1.
    EXPECT_TRUE(HeardWithin(2000));
    // The same sound overlaps itself until every channel is taken.
    for (int i = 1; i < MIX_CHANNELS; i++)
        EXPECT_TRUE(mixer->PlaySound(4, data, static_cast<unsigned>(wave.size())));
    EXPECT_EQ(Mix_Playing(-1), MIX_CHANNELS);
    EXPECT_FALSE(mixer->PlaySound(4, data, static_cast<unsigned>(wave.size())));
    mixer->HaltSounds();
    EXPECT_EQ(Mix_Playing(-1), 0);
    const unsigned char junk[] = "not a wave file at all";
    EXPECT_FALSE(mixer->PlaySound(5, junk, sizeof junk));
    // Sound numbers run below MAX_SOUNDS, so a good wave is refused here for its number alone.
    EXPECT_FALSE(mixer->PlaySound(MAX_SOUNDS, data, static_cast<unsigned>(wave.size())));
    Mix_SetPostMix(nullptr, nullptr);
    mixer->Close();
}

TEST(SdlAudioBackend, MidiMusicIsHeardAndHalts) {
    TempDir dir;
    WriteWholeFile("song.mid", MakeMidi());
    WriteWholeFile("junk.dat", "neither MIDI nor any other music");
    CAudioBackend* mixer = SdlAudioBackend();
    EXPECT_FALSE(mixer->LoadMusic("song.mid"));  // output not open yet
    ASSERT_TRUE(mixer->Open(22050, 2, 2048)) << mixer->Error();
    mixer->SetMusicVolume(MixerVolume(9));
    // A volume of -1 only queries, so this reads back what level 9 became on the mixer's scale of
    // 0 to 128.
    EXPECT_EQ(Mix_VolumeMusic(-1), 15);
    heard = 0;
    Mix_SetPostMix(CountLoud, nullptr);
    ASSERT_TRUE(mixer->LoadMusic("song.mid")) << mixer->Error();
    ASSERT_TRUE(mixer->PlayMusic()) << mixer->Error();
    EXPECT_TRUE(mixer->MusicPlaying());
    EXPECT_TRUE(HeardWithin(3000)) << "no General MIDI soundfont reached the mixer";
    mixer->HaltMusic();
    EXPECT_FALSE(mixer->MusicPlaying());
    // Halting also gives up the loaded music: playing again needs another LoadMusic.
    EXPECT_FALSE(mixer->PlayMusic());
    EXPECT_FALSE(mixer->LoadMusic("junk.dat"));
    EXPECT_STRNE(mixer->Error(), "");
    EXPECT_FALSE(mixer->LoadMusic("missing.mid"));
    Mix_SetPostMix(nullptr, nullptr);
    mixer->Close();
}

TEST_F(SdlAudioTest, AudioObjectPlaysTrackAndSoundThroughTheMixer) {
    audio.SetBackend(SdlAudioBackend());
    Start();
    ASSERT_EQ(audio.musicok, 1u);
    audio.Music(1, 0);
    audio.Update();
    EXPECT_EQ(audio.curtrack, 1u);
    // The track reaches the mixer through a file, which must hold the bytes Track supplied
    // unchanged.
    EXPECT_EQ(ReadWholeFile(dir.file("drovek.mid")), MakeMidi());
    EXPECT_TRUE(Mix_PlayingMusic());
    audio.Sound(3);
    EXPECT_EQ(Mix_Playing(-1), 1);
    audio.Suspend();
    EXPECT_FALSE(Mix_PlayingMusic());
    EXPECT_EQ(Mix_Playing(-1), 0);
    audio.Update();  // staged again from its beginning
    EXPECT_TRUE(Mix_PlayingMusic());
    audio.Destroy();
    // Mix_QuerySpec returns 0 when no device is open, which shows that Destroy closed the mixer.
    EXPECT_FALSE(Mix_QuerySpec(nullptr, nullptr, nullptr));
}
