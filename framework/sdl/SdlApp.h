#pragma once
#include "Platform.h"

// The SDL 1.2 platform: event queue, sleep and the audio subsystem.
class CSdlPlatform : public CPlatform {
public:
    bool PollEvent(PlatformEvent& ev) override;
    bool PeekEvent(PlatformEvent& ev) override;
    void Sleep(unsigned ms) override;
    bool StartAudio(const char** reason) override;
};

// Starts SDL's video and timer (not audio: that starts on its own later);
// false with SDL's error text when it cannot.
bool SdlStart(const char** reason);
// Shuts every SDL subsystem down.
void SdlStop();
