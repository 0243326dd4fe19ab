#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>
#include "Config.h"
#include "Drovek.h"
#include "Game.h"
#include "Mainloop.h"
#include "Room.h"
#include "ScreenFixture.h"
#include "TempDir.h"

unsigned long SdlWindowId();
unsigned long SdlFrameWindowId();

namespace {

const std::string real_library = std::string(BUILD_DIR) + "/Data/Drovek.dat";

// One pixel value of a sprite, read through a lock.
uint32_t SheetPixel(CSprite* s, int x, int y) {
    Screen.Lock(s);
    const uint8_t* row = Screen.view.pixels + y * Screen.view.pitch;
    uint32_t p = Screen.bytespp == 2 ? reinterpret_cast<const uint16_t*>(row)[x]
                                     : reinterpret_cast<const uint32_t*>(row)[x];
    Screen.Unlock();
    return p;
}

// Pixels of a 32 x 32 square of the screen that differ from the sheet's square.
int SquareDiffers(CSprite* sheet, int sx, int sy, int dx, int dy, bool keyed) {
    int bad = 0;
    for (int y = 0; y < 32; y++)
        for (int x = 0; x < 32; x++) {
            uint32_t want = SheetPixel(sheet, sx + x, sy + y);
            if (keyed && want == 0) continue;
            bad += SheetPixel(&Screen.videosprite, dx + x, dy + y) != want;
        }
    return bad;
}

// The X window's picture as 0xRRGGBB values, captured by another program.
bool Capture(const std::string& file, std::vector<uint32_t>& rgb) {
    char cmd[512];
    std::snprintf(cmd, sizeof cmd, "xdotool windowraise 0x%lx 2>/dev/null", SdlFrameWindowId());
    if (std::system(cmd) < 0) return false;
    Screen.Flip();
    SDL_Delay(100);
    std::snprintf(cmd, sizeof cmd, "import -window 0x%lx -depth 8 %s 2>/dev/null", SdlWindowId(), file.c_str());
    if (std::system(cmd) != 0) return false;
    std::string s = ReadWholeFile(file);
    int w = 0, h = 0, maxval = 0, used = 0;
    if (std::sscanf(s.c_str(), "P6 %d %d %d%n", &w, &h, &maxval, &used) != 3 || w != 800 || h != 600) return false;
    if (s.size() < (size_t)used + 1 + 800 * 600 * 3) return false;
    rgb.resize(800 * 600);
    const uint8_t* p = reinterpret_cast<const uint8_t*>(s.data()) + used + 1;
    for (size_t i = 0; i < rgb.size(); i++, p += 3) rgb[i] = (uint32_t)p[0] << 16 | (uint32_t)p[1] << 8 | p[2];
    return true;
}

// Pixels sampled over the whole frame where the window and the video surface disagree.
int WindowDiffers(const std::vector<uint32_t>& rgb) {
    int bad = 0;
    for (int y = 0; y < 600; y += 7)
        for (int x = 0; x < 800; x += 11) {
            int r, g, b;
            Channels(SheetPixel(&Screen.videosprite, x, y), r, g, b);
            const uint32_t shown = rgb[y * 800 + x];
            bad += std::abs((int)(shown >> 16) - r) > 12 || std::abs((int)(shown >> 8 & 0xFF) - g) > 12 ||
                   std::abs((int)(shown & 0xFF) - b) > 12;
        }
    return bad;
}

// The program started on the real data library, a built-in level drawn.
using GameViewShot = ScreenTest;

TEST_P(GameViewShot, BuiltInLevelReachesTheWindow) {
    struct stat st;
    if (stat(real_library.c_str(), &st) != 0) GTEST_SKIP() << "no data library built";
    // The fixture's screen is closed again: start-up opens its own.
    Screen.Destroy();
    TempDir dir;
    mkdir("Data", 0750);
    ASSERT_EQ(symlink(real_library.c_str(), "Data/Drovek.dat"), 0);
    theApp.state = ST_STARTUP;
    theApp.keys = theApp.keydown;
    theApp.detail = 1;
    theApp.HandleInit();
    ASSERT_EQ(theApp.state, uint32_t(ST_TITLE));
    ASSERT_NE(anim, nullptr);
    ASSERT_NE(editor, nullptr);

    room.filename[0] = 0;
    room.levelnum = 0;
    ASSERT_EQ(room.Load(), 0);
    room.Play();
    ASSERT_EQ(theApp.state, uint32_t(ST_RUNNING));
    // A known still: no message, no pause, the view at the level's corner.
    room.gamestate = 0;
    str = oldstr = nullptr;
    textflow = numanim = 0;
    pixelcount = 0;
    gui.viewx = gui.viewy = 1;
    gui.viewdx = gui.viewdy = 0;
    theApp.HandleDraw();

    // The status bar's strips, where no digit covers them.
    for (int x = 0; x < 800; x += 5) {
        CSprite* f = Screen.font;
        EXPECT_EQ(Pixel(x, 0), SheetPixel(f, 115 + x % 400, x < 400 ? 512 : 536)) << x;
        EXPECT_EQ(Pixel(x, 23), SheetPixel(f, 115 + x % 400, x < 400 ? 535 : 559)) << x;
    }
    // Floor cells with a static tile and nothing over them show that tile.
    int floors = 0;
    for (int j = 1; j < 16; j++)
        for (int i = 0; i < 25; i++) {
            const uint32_t c = (uint32_t)(1 + j) * 128 + 1 + i;
            const uint16_t t = (uint16_t)Tile[c];
            if ((Mask[c] >= 1 && Mask[c] < MOB_LIMIT) || t >= 0x8000 || (t >= 448 && t <= 527)) continue;
            const bool plain = t <= 1;
            CSprite* sheet = plain ? editor : anim;
            const int sx = plain ? 0 : (t % 16) * 32, sy = plain ? 380 : (t / 16) * 32;
            EXPECT_EQ(SquareDiffers(sheet, sx, sy, 32 * i, 24 + 32 * j, false), 0)
                << "tile " << t << " at " << i << "," << j;
            floors++;
        }
    EXPECT_GT(floors, 0);
    // The player at rest is drawn over its floor with black left out (below the hints' row).
    const CMobile* player = nullptr;
    for (int n = 1; n < lastmob; n++)
        if (mob[n].actor == A_Player && mob[n].step == 0) player = &mob[n];
    ASSERT_NE(player, nullptr);
    const int pc = (int)player->cell % 128 - 1, pr = (int)player->cell / 128 - 1;
    if (pc < 25 && pr >= 1 && pr < 18) {
        EXPECT_EQ(SquareDiffers(anim, (player->anim % 16) * 32, (player->anim / 16) * 32, 32 * pc, 24 + 32 * pr, true),
                  0);
    }

    // What the video surface holds is what the window shows.
    std::vector<uint32_t> rgb;
    bool seen = false;
    int bad = -1;
    for (int attempt = 0; attempt < 5 && !seen; attempt++) {
        bad = Capture(dir.file("shot.ppm"), rgb) ? WindowDiffers(rgb) : -1;
        seen = bad == 0;
    }
    EXPECT_TRUE(seen) << bad << " samples differ";

    room.Done(true);
    theApp.HandleExit();
    std::fclose(theApp.lib);
    theApp.lib = nullptr;
    anim = editor = lfont = minitile = nullptr;
    Screen.font = nullptr;
    theApp.state = ST_STARTUP;
    theApp.detail = 0;
}

INSTANTIATE_TEST_SUITE_P(Depths, GameViewShot, ::testing::Values(16, 32), DepthName);

}  // namespace
