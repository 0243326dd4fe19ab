/*
 * Draws the panels and overlays that lie over the level view: side panel, shop, flying icons,
 * bottom line, replay panel and hints. The functions read the shared room state anew on each call
 * and leave out parts whose sprite sheet is absent. DrawIcons also changes state: it moves the
 * icons on, and those that land go through IconArrives, which updates the shown items and the
 * shown needed count.
 */
#include <cstdio>
#include "MainloopView.h"
#include "Config.h"
#include "Drovek.h"
#include "Game.h"
#include "Graphics.h"
#include "Mainloop.h"
#include "Room.h"

namespace {

constexpr uint32_t KEY_F5 = 286;
constexpr uint32_t GRID_SHOP = 110;
constexpr int ICON_SLOTS = 10;

// The anim frame of a prototype's sprite; negative sprites (overlays) count
// by their size.
uint32_t ProtoFrame(uint32_t proto)
{
    // The negative size is taken in 16 bits: a sprite of -5 is 0xFFFB, and 0x10000 - 0xFFFB gives
    // frame 5.
    const uint16_t s = (uint16_t)objproto[proto].sprite;
    return s > 0x8000 ? 0x10000u - s : s;
}

// The nine small tiles of side-panel group k.
void DrawPanelGroup(int x0, uint32_t k)
{
    for (uint32_t q = 0; q < 9; q++) {
        // Group k owns settings 9k + 1 to 9k + 9, so group 1 reads 10 to 18. The caller's loop
        // bound keeps the last of them inside the array.
        const uint32_t proto = room.settings[9 * k + 1 + q];
        if (proto >= PROTO_COUNT) continue;
        const uint32_t f = ProtoFrame(proto);
        // The sheet holds 16 frames a row: frame 35 is cut from (48, 32). Tile q = 5 lands in
        // column 2, row 1 of its group.
        minitile->Blit(x0 + 8 + 16 * (int)(q % 3), 96 + 63 * (int)k + 16 * (int)(q / 3),
                       (int)(f % 16) * 16, (int)(f / 16) * 16, 16, 16);
    }
}

// One slot j of shop s, when it has something to sell.
void DrawShopSlot(uint32_t s, uint32_t j)
{
    // Kinds, stocks and prices are three parallel tables with three entries per shop: slot 2 of
    // shop 1 reads settings 25, 35 and 45.
    const uint32_t kind = room.settings[20 + 3 * s + j];
    const uint32_t stock = room.settings[30 + 3 * s + j];
    const uint32_t price = room.settings[40 + 3 * s + j];
    // This must come before objproto is indexed. A shop whose slots all return here shows no text
    // lines either.
    if (kind <= 1 || kind >= PROTO_COUNT || stock == 0) return;
    const int y = 270 + 40 * (int)j;
    const uint16_t sprite = (uint16_t)objproto[kind].sprite;
    const uint32_t f = (int16_t)sprite < 0 ? 0x10000u - sprite : sprite;
    if (anim) anim->Blit(345, y, (int)(f % 16) * 32, (int)(f / 16) * 32, 32, 32);
    if ((stock & 1) && editor) editor->BlitTr(400, y, 320, 32, 32, 32);
    Screen.PutTextBox(450, y, 500, 0, price);
    Screen.PutTextBox(300, 395, 500, 0x11, Str(217));
    char line[40];
    std::snprintf(line, sizeof line, "Gems available: %u", room.collected);
    Screen.PutTextBox(300, 415, 500, 0x11, line);
}

// Screen position of a cell's top left, as the objects are drawn.
void CellPosition(int32_t cell, int32_t& x, int32_t& y)
{
    // Rows are 128 cells long, so the low seven bits of d are the column. The shift rounds down,
    // which puts a cell straight above the view corner (d = -128) in row -1.
    const int32_t d = cell - (gui.viewy * GRID_W + gui.viewx);
    x = 32 * (d & 127) - gui.viewdx;
    y = VIEW_TOP + 32 * (d >> 7) - gui.viewdy;
}

// First frame of an icon: the cell becomes a position and the target a distance.
void StartIcon(int32_t* icon)
{
    // icon[1] still holds the player number here, so the targets must be chosen before the start
    // position overwrites it.
    if (room.runflags & RF_TWOPLAYERS) {
        const bool one = icon[1] == 0;
        if (icon[2] == 500) icon[2] = one ? 625 : 165;
        else if (icon[2] == 250) icon[2] = one ? 665 : 95;
    }
    int32_t x, y;
    CellPosition(icon[0], x, y);
    icon[0] = x;
    icon[1] = y;
    icon[2] -= x;
    icon[3] -= y;
}

}  // namespace

void DrawSidePanel()
{
    if (!Screen.font) return;
    const int x0 = (room.runflags & RF_PANELLEFT) ? 0 : 736;
    Screen.font->BlitTiled(x0, 24, 164, 309, 64, 576, 150, 150);
    if (anim) anim->BlitTr(x0 + 16, 39, 288, 800, 32, 32);
    if (!room.panelgroups) return;
    // Nine steps of slide move the marker 63 pixels, the height of one group, so slide 9 puts it
    // at group 1. From 72 on it is hidden.
    if (room.slide < 72 && editor) editor->BlitTr(x0 + 5, 86 + 7 * (int)room.slide, 170, 310, 53, 53);
    if (!minitile) return;
    // Groups past the end of the settings are left out.
    for (uint32_t k = 0; k < room.panelgroups && 9 * k + 9 < SETTING_COUNT; k++) DrawPanelGroup(x0, k);
}

void DrawShop()
{
    const uint32_t c = room.plr[0].cell;
    if (c >= (uint32_t)CELLS || Grid[c] != GRID_SHOP) return;
    if (editor) editor->BlitTiled(300, 250, 164, 309, 200, 190, 150, 150);
    // The low bit of the cell's tile picks shop 0 or 1.
    const uint32_t s = (uint16_t)Tile[c] & 1;
    for (uint32_t j = 0; j < 3; j++) DrawShopSlot(s, j);
}

void IconArrives(int32_t code)
{
    // Bits 0 to 6 are the kind and bit 7 the player: code 133 is kind 5 for player two and sets
    // bit 5 of the shown items. Kinds above 32 lower the needed count by k - 32, stopping at zero:
    // kind 35 takes off at most 3.
    const uint32_t k = (uint32_t)code & 0x7F;
    PlayerRec& p = room.plr[((uint32_t)code >> 7) & 1];
    if (k == 25) p.shownitems &= 0x0FF83C0F;
    else if (k == 0 || k == 27) return;
    else if (k == 31) room.shownneeded++;
    else if (k < 32) p.shownitems |= 1u << k;
    else room.shownneeded -= k - 32 < room.shownneeded ? k - 32 : room.shownneeded;
}

void DrawIcons()
{
    if (room.iconcount > ICON_SLOTS) room.iconcount = ICON_SLOTS;
    for (uint32_t e = 0; e < room.iconcount;) {
        int32_t* icon = room.icons[e];
        if (icon[4] >= 100) {
            IconArrives(icon[5]);
            // The last icon fills the gap, so e stays put and the moved icon gets its turn in this
            // same pass.
            room.iconcount--;
            for (int w = 0; w < 8; w++) icon[w] = room.icons[room.iconcount][w];
            if (room.iconcount == 0) ShowCurrentItems();
            continue;
        }
        // The first frame is the one that finds no progress yet: a position
        // above the view is negative and must not count as a player number.
        if (icon[4] == 0) StartIcon(icon);
        // Progress is a percentage. Starting from 0, an icon is drawn at 4 up to 100 and lands on
        // the next pass. With start 100 and distance 400, progress 24 gives x = 196.
        icon[4] += 4;
        const int64_t x = icon[0] + (int64_t)icon[2] * icon[4] / 100;
        const int64_t y = icon[1] + (int64_t)icon[3] * icon[4] / 100;
        if (anim && x >= 1 && x <= 767 && y >= 1 && y <= 567) anim->BlitTr((int)x, (int)y, icon[6], icon[7], 32, 32);
        e++;
    }
}

void DrawBottomLine()
{
    const uint32_t rf = room.runflags;
    // The sign test reads the top bit of the state word. The restart text replaces the pause
    // display altogether.
    if ((int32_t)room.gamestate < 0 && (rf & RF_RESTART) && !(rf & RF_EDITOR)) {
        Screen.PutTextBox(50, 550, 750, 1, Str(39));
        return;
    }
    if (!(room.gamestate & GS_PAUSED)) return;
    if (!(rf & RF_REPLAY)) Screen.PutTextBox(50, 550, 750, 1, Str(13));
    // The edge marks blink: they vanish for 16 of every 128 ticks.
    if (!(Screen.tick & 0x70) || !anim) return;
    if (room.height) {
        anim->BlitTr(384, 20, 0, 96, 32, 32);
        anim->BlitTr(384, 568, 32, 96, 32, 32);
    }
    if (room.width) {
        anim->BlitTr(0, 284, 64, 96, 32, 32);
        anim->BlitTr(768, 284, 96, 96, 32, 32);
    }
}

void DrawReplayPanel()
{
    const uint32_t rf = room.runflags;
    if (!(rf & RF_REPLAY) || (rf & RF_DEMO) || !Screen.font) return;
    CSprite* f = Screen.font;
    const uint8_t* keys = KeyTable();
    f->BlitTr(323, 520, 423, 179, 155, 80);
    for (const ReplayLamp& l : ReplayLamps)
        if (keys[l.key] || (l.alt && keys[l.alt])) f->Blit(l.x, l.y, 572, 264, 5, 5);
    const int speedx = (room.gamestate & GS_PAUSED) ? 383 : keys[KEY_F5] ? 443 : 413;
    f->Blit(speedx, 587, 572, 264, 5, 5);
    const uint32_t mx = Screen.mousex, my = Screen.mousey;
    // Past this check the subtractions below cannot wrap. Near an edge the pointer is cut: 5
    // pixels from the right edge, w is 5 instead of 14.
    if (mx >= Screen.width || my >= Screen.height) return;
    const int w = Screen.width - mx < 14 ? (int)(Screen.width - mx) : 14;
    const int h = Screen.height - my < 19 ? (int)(Screen.height - my) : 19;
    f->BlitTr((int)mx, (int)my, (int)PointerFrameX(Screen.tick), 160, w, h);
}

void DrawHints()
{
    if ((room.runflags & RF_EDITOR) || room.levelnum != 0 || cfg.slot != 0) return;
    Screen.PutTextBox(10, 30, 800, 0, Str(40));
    Screen.PutTextBox(180, 30, 800, 0, Str(41));
    Screen.PutTextBox(680, 30, 800, 0, Str(43));
}
