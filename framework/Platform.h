#pragma once
#include <cstdint>

// Kinds of input event the main loop takes from the platform.
enum PlatformEventType : uint32_t {
    EV_NONE, EV_KEYDOWN, EV_KEYUP, EV_MOTION, EV_BUTTONDOWN, EV_BUTTONUP, EV_QUIT,
};

// Mouse buttons as the platform numbers them.
enum PlatformButton : uint32_t {
    BTN_LEFT = 1, BTN_MIDDLE = 2, BTN_RIGHT = 3, BTN_WHEELUP = 4, BTN_WHEELDOWN = 5,
};

// One input event: key is the SDL 1.2 key number, button a PlatformButton.
struct PlatformEvent {
    uint32_t type = EV_NONE;
    uint32_t key = 0;
    uint32_t button = 0;
    uint32_t x = 0, y = 0;
};

// What the main loop needs from the operating system; the SDL back end
// implements it, tests replace it with a scripted one.
class CPlatform {
public:
    virtual ~CPlatform() = default;
    // Takes the next pending event; false when none is waiting (never blocks).
    virtual bool PollEvent(PlatformEvent& ev) = 0;
    // Looks at the next pending event without taking it.
    virtual bool PeekEvent(PlatformEvent& ev) = 0;
    // Sleeps for the given number of milliseconds.
    virtual void Sleep(unsigned ms) = 0;
    // Starts the sound device; false (with a reason) when there is none.
    virtual bool StartAudio(const char** reason) = 0;
    // Shows the debug log to the user: printed on Linux.
    virtual void ShowLog(const char* path);
    // Whether a failure's exit text is told in a box of the system's own,
    // after the screen is closed, instead of in the window.
    virtual bool HasFailureBox() const { return false; }
    // Tells the exit text in that box and waits for the person's answer.
    virtual void FailureBox(const char*) {}
};

// The platform in use: a quiet one without events until the entry installs SDL's.
extern CPlatform* platform;
