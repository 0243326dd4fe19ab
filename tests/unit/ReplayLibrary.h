#pragma once
// Tests on the built-in levels of the data library this build made: the
// library opened as at start-up, its strings, the level set of the built-in levels.
#include "RealLibrary.h"
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cstring>
#include <string>
#include "Compress.h"
#include "Config.h"
#include "Drovek.h"
#include "Kernel.h"
#include "Library.h"
#include "Mainloop.h"
#include "MainloopFlow.h"
#include "Room.h"
#include "TempDir.h"


class LibraryLevels : public ::testing::Test {
protected:
    TempDir tmp;
    unsigned char* strings = nullptr;
    uint32_t withRecord = 0;   // built-in levels 0 .. withRecord - 1 have records

    void SetUp() override
    {
        OpenRealLibrary(&strings);
        if (HasFatalFailure()) return;
        cfg.slot = 0;
        cfg.hard = 0;
        theApp.keys = theApp.keydown;
        memset(theApp.keydown, 0, sizeof theApp.keydown);
        while (withRecord < 108 && MediaRef[MEDIA_LEVELS + withRecord]) withRecord++;
        ASSERT_GE(withRecord, 2u);
        num_levels = withRecord;
        theApp.state = ST_TITLE;
        room.runflags = 0;
        textflow = 0;
        str = nullptr;
    }
    void TearDown() override
    {
        room.New();
        room.runflags = 0;
        theApp.state = ST_STARTUP;
        if (theApp.lib) fclose(theApp.lib);
        theApp.lib = nullptr;
        for (const char*& s : StrTable) s = nullptr;
        delete[] strings;
        num_levels = 108;
        str = nullptr;
        textflow = 0;
    }
    // Ticks of the main loop until done() holds; false when it never does.
    template <typename F>
    bool TickUntil(F done, unsigned ticks = 200000)
    {
        for (unsigned i = 0; i < ticks; i++) {
            if (done()) return true;
            theApp.HandleTick();
        }
        return done();
    }
    bool Demoing() const { return theApp.state == ST_RUNNING && (room.runflags & RF_DEMO); }
};

