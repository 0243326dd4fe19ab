// The generated sounds and music played through the SDL_mixer back end:
// the mixer takes every effect as it is, plays the music and hears nothing
// from the transit track.
#include <gtest/gtest.h>
#include <SDL.h>
#include <SDL_mixer.h>
#include <atomic>
#include <cstdio>
#include <string>
#include "SdlAudio.h"
#include "TempDir.h"

namespace {

std::string GenFile(const char* stem, int n, const char* ext) {
    char name[64];
    std::snprintf(name, sizeof name, "/gen/%s%02d.%s", stem, n, ext);
    return std::string(BUILD_DIR) + name;
}

std::atomic<long> loud{0};

void CountLoud(void*, Uint8* stream, int len) {
    const Sint16* s = reinterpret_cast<const Sint16*>(stream);
    long n = 0;
    for (int i = 0; i < len / 2; i++)
        if (s[i] > 200 || s[i] < -200) n++;
    loud += n;
}

// Lets the mixer run for ms milliseconds, or less once music has stopped.
void RunMixer(unsigned ms, bool untilSilent) {
    for (unsigned t = 0; t < ms; t += 10) {
        if (untilSilent && !Mix_PlayingMusic()) return;
        SDL_Delay(10);
    }
}

}  // namespace

TEST(GeneratedAudio, MixerTakesEverySoundWithoutConversion) {
    CAudioBackend* mixer = SdlAudioBackend();
    ASSERT_TRUE(mixer->Open(22050, 2, 2048)) << mixer->Error();
    for (int n = 0; n < 62; ++n) {
        SCOPED_TRACE("sound " + std::to_string(n));
        const std::string wave = ReadWholeFile(GenFile("sounds/snd", n, "wav"));
        ASSERT_GT(wave.size(), 44u);
        Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(wave.data(), static_cast<int>(wave.size())), 1);
        ASSERT_NE(chunk, nullptr) << Mix_GetError();
        // Already in the mixer's format, so the sample is the data chunk itself.
        EXPECT_EQ(chunk->alen, wave.size() - 44);
        Mix_FreeChunk(chunk);
        EXPECT_TRUE(mixer->PlaySound(n, reinterpret_cast<const unsigned char*>(wave.data()),
                                     static_cast<unsigned>(wave.size())));
        mixer->HaltSounds();  // keep a channel free for the next one
    }
    mixer->Close();
}

TEST(GeneratedAudio, TitleMusicIsHeardAndTransitTrackIsNot) {
    CAudioBackend* mixer = SdlAudioBackend();
    ASSERT_TRUE(mixer->Open(22050, 2, 2048)) << mixer->Error();
    Mix_SetPostMix(CountLoud, nullptr);

    loud = 0;
    ASSERT_TRUE(mixer->LoadMusic(GenFile("music/trk", 0, "mid").c_str())) << mixer->Error();
    ASSERT_TRUE(mixer->PlayMusic()) << mixer->Error();
    RunMixer(3000, true);
    EXPECT_FALSE(mixer->MusicPlaying()) << "track 0 should be over at once";
    EXPECT_EQ(loud, 0);

    loud = 0;
    ASSERT_TRUE(mixer->LoadMusic(GenFile("music/trk", 1, "mid").c_str())) << mixer->Error();
    ASSERT_TRUE(mixer->PlayMusic()) << mixer->Error();
    RunMixer(1500, false);
    EXPECT_TRUE(mixer->MusicPlaying());
    EXPECT_GT(loud, 0) << "no General MIDI soundfont reached the mixer";
    mixer->HaltMusic();
    Mix_SetPostMix(nullptr, nullptr);
    mixer->Close();
}
