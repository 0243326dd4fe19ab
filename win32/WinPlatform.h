#pragma once
#include "Platform.h"

// The Windows platform: one message a pass from the queue, handled here;
// keyboard and mouse go to the game as virtual-key and mouse codes.
class CWinPlatform : public CPlatform {
public:
    bool PollEvent(PlatformEvent& ev) override;
    bool PeekEvent(PlatformEvent&) override { return false; }
    void Sleep(unsigned ms) override;
    bool StartAudio(const char** reason) override;
    // Opens the log with the shell's default action for its type.
    void ShowLog(const char* path) override;
    // A failure is told in a message box once the screen is closed: a
    // full-screen surface would hide it, and the box takes its own answer.
    bool HasFailureBox() const override { return true; }
    // The box stays at most a minute, like the window's message on Linux.
    void FailureBox(const char* text) override;
};
