/*
 * Stands in for a sound library so the audio object can call its back end without null checks:
 * opening, loading and playing report failure, the rest does nothing.
 */
#include "AudioBackend.h"

namespace {

// Plays nothing: the program without a sound library.
class CNullAudio : public CAudioBackend {
public:
    bool Open(int, int, int) override { return false; }
    void Close() override {}
    bool PlaySound(unsigned, const unsigned char*, unsigned) override { return false; }
    void HaltSounds() override {}
    bool LoadMusic(const char*) override { return false; }
    bool PlayMusic() override { return false; }
    void HaltMusic() override {}
    bool MusicPlaying() override { return false; }
    void SetMusicVolume(int) override {}
    const char* Error() override { return "No sound library"; }
};

}  // namespace

CAudioBackend* NullAudioBackend() {
    // One object, built on the first call and shared; callers must not delete it.
    static CNullAudio silent;
    return &silent;
}
