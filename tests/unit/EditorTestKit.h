// Headless level editor: recorded screen, injected keys and mouse.
#pragma once
#include <gtest/gtest.h>
#include <cstdio>
#include "Drovek.h"
#include "Editor.h"
#include "Game.h"
#include "Graphics.h"
#include "Kernel.h"
#include "RecordingScreen.h"
#include "ScreenStandIn.h"
#include "Room.h"
#include "TempDir.h"

class EditorTest : public ::testing::Test {
protected:
    TempDir tmp;
    ScreenStandIn screen{false};
    RecordingScreen& rec = screen.rec;

    void SetUp() override
    {
        room.New();
        room.runflags = RF_EDITOR;
        theApp.keys = theApp.keydown;
        for (auto& k : theApp.keydown) k = 0;
        theApp.coremode = 0;
        theApp.state = ST_TITLE;
        gui.screen = SCR_EDIT;
        gui.button = 0;
        gui.mask = 0;
        gui.mouse = (300u << 16) + 700;   // over nothing of the grid
        edit = EditState();
        for (int i = 0; i < 16384; i++) Tile[i] = int16_t(Edt[i]);
        Mask[0] = Mask[1] = 0;
    }
    void TearDown() override
    {
        if (theApp.lib) fclose(theApp.lib);
        theApp.lib = nullptr;
        StrTable[111] = nullptr;
        room.New();
        room.runflags = 0;
        theApp.state = ST_STARTUP;
        theApp.coremode = 0;
        for (auto& k : theApp.keydown) k = 0;
        gui.screen = 0;
        gui.button = 0;
        gui.mask = 0;
        edit = EditState();
    }
    // One pass as the hooks run it: logic call, clear, draw call, clear.
    void Pass()
    {
        Call(0);
        Call(1);
    }
    void Call(unsigned draw)
    {
        gui.DrawEdit(draw);
        for (int i = 0; i < 255; i++) theApp.keydown[i] = 0;
    }
    void Key(uint32_t k)
    {
        theApp.keydown[k] = 1;
        Pass();
    }
    // Mouse over view cell (c, r) of the normal grid.
    void Over(uint32_t c, uint32_t r) { gui.mouse = ((18 + 32 * r + 5) << 16) + 16 + 32 * c + 5; }
    // A click (press, one pass, release, one pass) on view cell (c, r).
    void Click(uint32_t c, uint32_t r, uint32_t button = 209)
    {
        Over(c, r);
        gui.button = button;
        Pass();
        gui.button = 0;
        Pass();
    }
    // Level cell of view cell (c, r) with the origin at row 1, column 1.
    static uint16_t& At(uint32_t c, uint32_t r) { return Edt[(r + 1) * 128 + c + 1]; }
};
