#pragma once
#include <deque>
#include <functional>
#include <vector>
#include "Kernel.h"
#include "Platform.h"

// A scripted platform: queued events, recorded sleeps, and an optional
// action run at every poll (the loop polls once per pass).
class FakePlatform : public CPlatform {
public:
    std::deque<PlatformEvent> queue;
    std::vector<unsigned> sleeps;
    std::function<void(int)> onPoll;  // called with the number of the poll
    bool audio = true;
    int polls = 0;

    bool PollEvent(PlatformEvent& ev) override {
        if (onPoll) onPoll(polls);
        ++polls;
        if (queue.empty()) return false;
        ev = queue.front();
        queue.pop_front();
        return true;
    }
    bool PeekEvent(PlatformEvent& ev) override {
        if (queue.empty()) return false;
        ev = queue.front();
        return true;
    }
    void Sleep(unsigned ms) override { sleeps.push_back(ms); }
    bool StartAudio(const char** reason) override {
        if (!audio && reason) *reason = "no device here";
        return audio;
    }
};

// Installs a fake platform for one test and puts the previous one back.
class PlatformScope {
public:
    FakePlatform fake;
    PlatformScope() : saved(platform) { platform = &fake; }
    ~PlatformScope() { platform = saved; }
private:
    CPlatform* saved;
};

inline PlatformEvent Key(bool down, uint32_t sym) {
    PlatformEvent e;
    e.type = down ? EV_KEYDOWN : EV_KEYUP;
    e.key = sym;
    return e;
}
inline PlatformEvent Button(bool down, uint32_t b) {
    PlatformEvent e;
    e.type = down ? EV_BUTTONDOWN : EV_BUTTONUP;
    e.button = b;
    return e;
}
inline PlatformEvent Motion(uint32_t x, uint32_t y) {
    PlatformEvent e;
    e.type = EV_MOTION;
    e.x = x;
    e.y = y;
    return e;
}
inline PlatformEvent Quit() {
    PlatformEvent e;
    e.type = EV_QUIT;
    return e;
}

// Puts the application object back to a plain running title screen.
inline void ResetApp(uint32_t state = ST_TITLE) {
    theApp.state = state;
    theApp.coremode = 0;
    theApp.corekey = theApp.corebutton = 0;
    theApp.modmask = 0;
    theApp.speed = 5;
    theApp.verbose = 0;
    theApp.keys = theApp.keydown;
    for (auto& k : theApp.keydown) k = 0;
    theApp.basedir[0] = 0;
    theApp.lib = nullptr;
}
