#include <cstdlib>
#include <utility>
#include "Mainloop.h"
#include "MainloopFlow.h"
#include "Room.h"
#include "Drovek.h"
#include "Config.h"
#include "Kernel.h"

constexpr uint32_t DEMO_FLAGS = RF_REPLAY | RF_DEMO | RF_FASTREPLAY | RF_FASTRUN;

// Levels the demo can choose from.
static uint32_t DemoLevels()
{
    uint32_t n = num_levels < MAX_LEVELS ? num_levels : MAX_LEVELS;
    return n < 255 ? n : 255;
}

// Loads level n of the set; true when it has a record to show.
static bool LoadDemoLevel(uint32_t n)
{
    room.filename[0] = 0;
    room.levelnum = n;
    return room.Load() == 0 && room.reclen != 0;
}

// Plays the loaded level as a demo level; false when it could not start.
static bool PlayDemoLevel(uint32_t flags)
{
    room.runflags |= flags;
    room.Play();
    // A level that starts has left its start phase in Play's first step.
    if ((room.gamestate & GS_PHASE) == GS_START) return false;
    room.timeleft = random(30) * 256;
    return true;
}

bool StartDemo()
{
    uint32_t n = DemoLevels();
    if (n == 0) return false;
    for (uint32_t i = 0; i < n; i++) room.demoorder[i] = i;
    for (uint32_t i = 0; i < n; i++) std::swap(room.demoorder[i], room.demoorder[n < 2 ? 0 : (uint32_t)rand() % n]);
    room.demoindex = 0;
    if (!LoadDemoLevel(room.demoorder[0])) return false;
    uint32_t state = theApp.state;
    if (!PlayDemoLevel(DEMO_FLAGS)) {
        room.runflags &= ~DEMO_FLAGS;
        theApp.state = state;
        return false;
    }
    theApp.state = ST_RUNNING;
    return true;
}

void EndDemo()
{
    room.runflags |= RF_RESTART;
    theApp.state = ST_TITLE;
    room.Done(true);
    room.runflags &= ~(RF_REPLAY | RF_DEMO | RF_FASTREPLAY);
}

// The next level of the demo order that has a record; the demo ends when none has.
static void NextDemoLevel()
{
    uint32_t n = DemoLevels();
    for (uint32_t tries = 0; tries < n; tries++) {
        room.demoindex = (room.demoindex + 1) % n;
        if (LoadDemoLevel(room.demoorder[room.demoindex]) && PlayDemoLevel(0x1000A)) return;
    }
    EndDemo();
}

bool DemoTime()
{
    if (!(room.runflags & RF_FASTRUN)) {
        NextDemoLevel();
        return true;
    }
    // Skipped far enough: the rest is shown at play speed with a demo text.
    EndFastRun();
    room.timeleft = 0x800;
    room.iconcount = 0;
    room.sound = 0;
    ShowCopies();
    if (textflow == 0) {
        str = StrTable[625 + (at_text & 3)];
        at_text = (at_text + 1) & 3;
    }
    return false;
}
