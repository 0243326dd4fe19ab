#include "SdlAudio.h"
#include <SDL.h>
#include <SDL_mixer.h>
#include <dlfcn.h>
#include <cstdlib>
#include <unistd.h>
#include "Audio.h"

namespace {

// FluidSynth loads a soundfont's samples with an OpenMP team of one thread a
// core, and the mixer loads the soundfont again for every track. For the
// small soundfont the team costs more than it saves (about 100 ms against
// 30 ms on 15 cores) and its threads spin on afterwards, so the synthesiser
// gets one thread. FluidSynth's OpenMP library, when it has one, is already
// loaded: it is looked up, not linked.
void OneSynthThread() {
    using SetThreads = void (*)(int);
    if (auto set = reinterpret_cast<SetThreads>(dlsym(RTLD_DEFAULT, "omp_set_num_threads"))) set(1);
}

class CSdlAudio : public CAudioBackend {
public:
    bool Open(int rate, int channels, int chunk) override;
    void Close() override;
    bool PlaySound(unsigned n, const unsigned char* data, unsigned length) override;
    void HaltSounds() override;
    bool LoadMusic(const char* path) override;
    bool PlayMusic() override;
    void HaltMusic() override;
    bool MusicPlaying() override { return open && Mix_PlayingMusic() != 0; }
    void SetMusicVolume(int volume) override;
    const char* Error() override { return Mix_GetError(); }

private:
    bool open = false;
    Mix_Chunk* chunks[MAX_SOUNDS] = {};  // one mixer sample per sound, kept
    Mix_Music* music = nullptr;
    int volume = MIX_MAX_VOLUME;
};

bool CSdlAudio::Open(int rate, int channels, int chunk) {
    if (open) return true;
    ChooseSoundFont();
    OneSynthThread();
    open = Mix_OpenAudio(rate, AUDIO_S16SYS, channels, chunk) == 0;
    if (open) Mix_VolumeMusic(volume);
    return open;
}

void CSdlAudio::Close() {
    if (!open) return;
    Mix_HaltChannel(-1);
    HaltMusic();
    for (Mix_Chunk*& c : chunks) {
        if (c) Mix_FreeChunk(c);
        c = nullptr;
    }
    Mix_CloseAudio();
    open = false;
}

bool CSdlAudio::PlaySound(unsigned n, const unsigned char* data, unsigned length) {
    if (!open || n >= MAX_SOUNDS || !data) return false;
    if (!chunks[n]) {
        SDL_RWops* rw = SDL_RWFromConstMem(data, static_cast<int>(length));
        if (!rw) return false;
        chunks[n] = Mix_LoadWAV_RW(rw, 1);
        if (!chunks[n]) return false;
    }
    return Mix_PlayChannel(-1, chunks[n], 0) >= 0;
}

void CSdlAudio::HaltSounds() {
    if (open) Mix_HaltChannel(-1);
}

bool CSdlAudio::LoadMusic(const char* path) {
    HaltMusic();
    if (!open) {
        Mix_SetError("Audio device hasn't been opened");
        return false;
    }
    music = Mix_LoadMUS(path);
    return music != nullptr;
}

bool CSdlAudio::PlayMusic() {
    if (!music) {
        Mix_SetError("No music loaded");
        return false;
    }
    return Mix_PlayMusic(music, 1) == 0;
}

void CSdlAudio::HaltMusic() {
    if (!music) return;
    Mix_HaltMusic();
    Mix_FreeMusic(music);
    music = nullptr;
}

void CSdlAudio::SetMusicVolume(int v) {
    volume = v;
    if (open) Mix_VolumeMusic(v);
}

}  // namespace

const char* ChooseSoundFont() {
    // Debian's mixer puts its default link in place of a soundfont that was
    // not set, even when SDL_SOUNDFONTS names one: so it is always set here.
    const char* user = getenv("SDL_SOUNDFONTS");
    const char* font = user && *user ? user : nullptr;
    for (const char* const* f = SoundFontChoices; !font && *f; f++)
        if (access(*f, R_OK) == 0) font = *f;
    if (font) Mix_SetSoundFonts(font);
    return font;  // null: the mixer's own default, if it has one
}

CAudioBackend* SdlAudioBackend() {
    static CSdlAudio mixer;
    return &mixer;
}
