/*
 * Shared fixture for tests that draw the game view and compare the recorded blits. It points the
 * global sheets at blank sprites of its own and puts the room, the view and the input into one
 * known state, so that each blit follows from what a test changes. Tests set globals such as Tile,
 * mob, room and gui, call a drawing function and read rec.blits, directly or through From and Has.
 */
#pragma once
#include <gtest/gtest.h>
#include <cstring>
#include <vector>
#include "Config.h"
#include "Drovek.h"
#include "Game.h"
#include "Graphics.h"
#include "Kernel.h"
#include "Mainloop.h"
#include "MainloopView.h"
#include "RecordingScreen.h"
#include "Room.h"

// One recorded blit: source rectangle, destination and colour key.
inline void ExpectBlit(const BlitRecord& b, int sx, int sy, int w, int h, int dx, int dy, bool keyed) {
    EXPECT_EQ(b.from.x, sx);
    EXPECT_EQ(b.from.y, sy);
    EXPECT_EQ(b.from.w, w);
    EXPECT_EQ(b.from.h, h);
    EXPECT_EQ(b.dx, dx);
    EXPECT_EQ(b.dy, dy);
    EXPECT_EQ(b.keyed, keyed);
}

// The game view drawing into a recording screen, with empty sheets of the
// real sheets' sizes standing in for the library's.
class ViewTest : public ::testing::Test {
protected:
    RecordingScreen rec;
    ScreenBackend* savedBackend = nullptr;
    CSprite tiles, face, big, mini, backdrop;
    // In the order anim, editor, lfont, minitile, Screen.font, Screen.picture; SetUp and TearDown
    // must agree on it.
    CSprite* saved[6] = {};

    void SetUp() override {
        savedBackend = Screen.backend;
        Screen.backend = &rec;
        Screen.video = rec.OpenVideo(800, 600, false);
        // The sprite shares the video surface and does not own it. TearDown therefore just clears
        // this pointer and frees the surface once, through rec.
        Screen.videosprite.surface = Screen.video;
        Screen.width = 800;
        Screen.height = 600;
        Screen.bytespp = 4;
        Screen.fullscreen = 0;
        Screen.tick = 0;
        // Outside the 800 x 600 screen, so the mouse is over nothing.
        Screen.mousex = Screen.mousey = 1000;
        tiles.Create(512, 1440, nullptr, true);
        face.Create(800, 736, nullptr, true);
        big.Create(640, 240, nullptr, true);
        mini.Create(512, 1440, nullptr, true);
        backdrop.Create(800, 600, nullptr, true);
        saved[0] = anim, saved[1] = editor, saved[2] = lfont, saved[3] = minitile;
        saved[4] = Screen.font, saved[5] = Screen.picture;
        anim = &tiles, editor = &face, lfont = &big, minitile = &mini;
        // One sheet stands for both the font and the editor graphics, so From(face) returns the
        // blits of both.
        Screen.font = &face;
        Screen.picture = &backdrop;
        theApp.keys = theApp.keydown;
        std::memset(theApp.keydown, 0, sizeof theApp.keydown);
        theApp.detail = 1;
        ClearRoom();
        // Tests count blits from index 0, so nothing recorded during the set-up may remain.
        rec.blits.clear();
    }
    void TearDown() override {
        // The globals get their old sheets back before the sprites are destroyed, so they do not
        // point at dead ones.
        anim = saved[0], editor = saved[1], lfont = saved[2], minitile = saved[3];
        Screen.font = saved[4];
        Screen.picture = saved[5];
        tiles.Destroy();
        face.Destroy();
        big.Destroy();
        mini.Destroy();
        backdrop.Destroy();
        Screen.videosprite.surface = nullptr;
        rec.FreeSurface(Screen.video);
        Screen.video = nullptr;
        Screen.width = Screen.height = Screen.bytespp = 0;
        Screen.fullscreen = 1;
        Screen.backend = savedBackend;
        ClearRoom();
        theApp.detail = 0;
        std::memset(theApp.keydown, 0, sizeof theApp.keydown);
    }

    // A quiet room: no objects, all floor 1, view at (1, 1), nothing running.
    static void ClearRoom() {
        room.runflags = 0;
        room.gamestate = 0;
        room.freezetimer = room.inverttimer = room.timeleft = 0;
        room.iconcount = 0;
        room.width = room.height = 0;
        room.gamemode = 0;
        room.levelnum = 5;
        room.panelgroups = 0;
        room.score = room.needed = room.shownneeded = room.collected = 0;
        std::memset(room.plr, 0, sizeof room.plr);
        for (uint16_t& v : room.settings) v = 1;
        for (int c = 0; c < CELLS; c++) Tile[c] = 1;
        std::memset(Grid, 0, sizeof Grid);
        // One past the last object. Objects are numbered from 1, so 1 means there are none; old
        // entries in mob stay as they are.
        lastmob = 1;
        pixelcount = 0;
        numanim = 0;
        gui.viewx = gui.viewy = 1;
        gui.viewdx = gui.viewdy = 0;
    }

    // The recorded blits from one sheet, in order.
    std::vector<BlitRecord> From(const CSprite& s) const {
        std::vector<BlitRecord> out;
        for (const BlitRecord& b : rec.blits)
            if (b.src == s.surface) out.push_back(b);
        return out;
    }
    // True when some blit from s copies (sx, sy, w, h) to (dx, dy) with the key as given.
    bool Has(const CSprite& s, int sx, int sy, int w, int h, int dx, int dy, bool keyed) const {
        for (const BlitRecord& b : rec.blits)
            if (b.src == s.surface && b.from.x == sx && b.from.y == sy && b.from.w == w && b.from.h == h &&
                b.dx == dx && b.dy == dy && b.keyed == keyed)
                return true;
        return false;
    }
    static void Expect(const BlitRecord& b, int sx, int sy, int w, int h, int dx, int dy, bool keyed) {
        ExpectBlit(b, sx, sy, w, h, dx, dy, keyed);
    }
};
