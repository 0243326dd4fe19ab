#pragma once
// Shared set-up of the level-flow tests: named message strings, a fresh
// folder, and levels started through CRoom::Play as the screens start them.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>
#include "Config.h"
#include "Drovek.h"
#include "Game.h"
#include "Kernel.h"
#include "Mainloop.h"
#include "MainloopFlow.h"
#include "Room.h"
#include "TempDir.h"
#include "World.h"

class Flow : public ::testing::Test {
protected:
    TempDir tmp;
    char names[STR_COUNT][8] = {};

    void SetUp() override
    {
        snprintf(theApp.basedir, sizeof theApp.basedir, "%s", tmp.path().c_str());
        mkdir("Data", 0750);
        for (unsigned i = 11; i < 40; i++) Name(i);
        for (unsigned i = 625; i < 629; i++) Name(i);
        StrTable[17] = nullptr;
        cfg = CConfig();
        theApp.state = ST_TITLE;
        theApp.coremode = 0;
        theApp.keys = theApp.keydown;
        memset(theApp.keydown, 0, sizeof theApp.keydown);
        gui.button = gui.mouse = 0;
        room.runflags = 0;
        room.checktaken = room.checkretake = 0;
        roommusic = 1;
        str = oldstr = nullptr;
        textflow = 0;
        tabkey = 0;
    }
    void TearDown() override
    {
        for (const char*& s : StrTable) s = nullptr;
        room.New();
        room.runflags = 0;
        room.checktaken = room.checkretake = 0;
        theApp.state = ST_TITLE;
        theApp.coremode = 0;
        theApp.basedir[0] = 0;
        memset(theApp.keydown, 0, sizeof theApp.keydown);
        gui.button = gui.mouse = 0;
        str = nullptr;
        textflow = 0;
        numanim = 0;
    }
    // String i of the table reads "S<i>".
    void Name(unsigned i)
    {
        snprintf(names[i], sizeof names[i], "S%u", i);
        StrTable[i] = names[i];
    }
    // Loads the map and starts it as the level map does; false when it does not start.
    bool Begin(const std::vector<std::string>& rows, uint32_t flags = 0)
    {
        world::LoadMap(rows);
        room.runflags |= flags;
        theApp.state = ST_TITLE;
        room.Play();
        return theApp.state == ST_RUNNING;
    }
    uint8_t& Key(uint16_t k) { return KeyTable()[k]; }
    // One step with key k held down for it.
    void Press(uint16_t k)
    {
        Key(k) = 1;
        gui.DrawGame(0);
        Key(k) = 0;
    }
    void Step(uint32_t n = 1) { world::Run(n); }
    uint32_t Phase() const { return room.gamestate & GS_PHASE; }
};
