#pragma once
// The recording back end as an 800 x 600 screen, with blank sheets standing
// in for the tile, interface and mini-tile sheets (and the font when asked);
// everything is put back when it goes.
#include "Drovek.h"
#include "Graphics.h"
#include "RecordingScreen.h"

class ScreenStandIn {
public:
    RecordingScreen rec;
    CSprite tiles, sheet, mini, font;

    explicit ScreenStandIn(bool withFont)
        : savedBackend(Screen.backend), savedAnim(anim), savedEditor(editor), savedMini(minitile),
          savedFont(Screen.font)
    {
        Screen.backend = &rec;
        Screen.video = rec.OpenVideo(800, 600, false);
        Screen.width = 800;
        Screen.height = 600;
        tiles.Create(512, 800, nullptr, true);
        sheet.Create(640, 700, nullptr, true);
        mini.Create(512, 800, nullptr, true);
        anim = &tiles;
        editor = &sheet;
        minitile = &mini;
        if (withFont) {
            font.Create(640, 700, nullptr, true);
            Screen.font = &font;
        }
    }
    ~ScreenStandIn()
    {
        anim = savedAnim;
        editor = savedEditor;
        minitile = savedMini;
        Screen.font = savedFont;
        tiles.Destroy();
        sheet.Destroy();
        mini.Destroy();
        font.Destroy();
        rec.FreeSurface(Screen.video);
        Screen.video = nullptr;
        Screen.width = Screen.height = 0;
        Screen.backend = savedBackend;
    }
    ScreenStandIn(const ScreenStandIn&) = delete;
    ScreenStandIn& operator=(const ScreenStandIn&) = delete;

private:
    ScreenBackend* savedBackend;
    CSprite *savedAnim, *savedEditor, *savedMini, *savedFont;
};
