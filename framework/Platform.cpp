#include "Platform.h"

namespace {

// No events, no sleep, no sound: the program runs headless.
class CQuietPlatform : public CPlatform {
public:
    bool PollEvent(PlatformEvent&) override { return false; }
    bool PeekEvent(PlatformEvent&) override { return false; }
    void Sleep(unsigned) override {}
    bool StartAudio(const char** reason) override {
        if (reason) *reason = "no sound device";
        return false;
    }
};

CQuietPlatform quiet;

}  // namespace

CPlatform* platform = &quiet;
