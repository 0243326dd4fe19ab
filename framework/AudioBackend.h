#pragma once

// The sound library as the audio object sees it. The program installs the
// SDL_mixer one; tests install a fake; without one the game runs silent.
class CAudioBackend {
public:
    virtual ~CAudioBackend() = default;

    // Opens the output: rate in Hz, signed 16-bit native samples, channel count,
    // samples per chunk. False when it cannot be opened.
    virtual bool Open(int rate, int channels, int chunk) = 0;
    // Releases every sample and the music, then closes the output.
    virtual void Close() = 0;

    // Plays sound n once on the first free channel from its RIFF WAVE file in
    // memory (data stays owned by the caller). False when it cannot play.
    virtual bool PlaySound(unsigned n, const unsigned char* data, unsigned length) = 0;
    // Stops every sound channel.
    virtual void HaltSounds() = 0;

    // Loads the music file, replacing the music loaded before. False on failure.
    virtual bool LoadMusic(const char* path) = 0;
    // Plays the loaded music once. False on failure.
    virtual bool PlayMusic() = 0;
    // Stops the music and releases it.
    virtual void HaltMusic() = 0;
    // True while music plays.
    virtual bool MusicPlaying() = 0;
    // Music volume on the mixer's scale 0 to 128.
    virtual void SetMusicVolume(int volume) = 0;

    // The sound library's text for its last failure.
    virtual const char* Error() = 0;
};

// The silent back end used until another is installed.
CAudioBackend* NullAudioBackend();
