#include "MainloopView.h"
#include "Graphics.h"
#include "Room.h"

uint32_t titley;

namespace {

constexpr int ITEM_ICONS = 19;   // item bits 0x10 << i

// Source row of the title plate for its phase.
int PlateY(uint32_t t)
{
    if (t < 20) return 514 + (int)t;
    if (t <= 30) return 533;
    if (t <= 48) return 563 - (int)t;
    return 514;
}

// The 16 x 16 icons of a player's item bits, icons `perrow` to a row on the
// sheet, drawn from x0 on, step pixels apart (negative: leftwards).
void DrawItemIcons(uint32_t bits, int perrow, int x0, int step)
{
    int x = x0;
    for (int i = 0; i < ITEM_ICONS; i++) {
        if (!(bits & (0x10u << i))) continue;
        Screen.font->BlitTr(x, 2, 20 * (i % perrow) + 20, 226 + 17 * (i / perrow), 16, 16);
        x += step;
    }
}

// The carried icon and its count, when the count is not 0.
void DrawCarried(uint32_t count, int x, int y, int numberEnd)
{
    if (!count) return;
    Screen.font->BlitTr(x, y, 0, 226, 20, 16);
    DrawNumber(numberEnd, count);
}

void DrawTwoPlayers()
{
    if (room.gamemode < 4 || room.gamemode > 7) {
        DrawNumber(440, room.score);
    } else {
        DrawNumber(380, room.plr[1].wins);
        DrawNumber(430, room.plr[0].wins);
    }
    DrawItemIcons(room.plr[0].shownitems, 16, 625, -18);
    DrawItemIcons(room.plr[1].shownitems, 16, 165, 18);
    DrawCarried(room.plr[0].carried, 665, 1, 705);
    DrawCarried(room.plr[1].carried, 95, 1, 135);
}

void DrawOnePlayer()
{
    Screen.font->BlitTr(343, 3, 0, PlateY(titley), 114, 17);
    if (Screen.tick % 8 == 0 && !room.freezetimer) titley = (titley + 1) % 90;
    DrawNumber(220, room.score);
    DrawItemIcons(room.plr[0].shownitems, 15, 500, 19);
    DrawCarried(room.plr[0].carried, 250, 2, 290);
}

}  // namespace

void DrawNumber(int x, uint32_t n)
{
    if (!Screen.font) return;
    do {
        const uint32_t d = n % 10;
        const int advance = (int)Screen.glyphs['0' + d];
        x -= advance;
        Screen.font->BlitTr(x, 2, 20 * (int)d, 20, advance + 1, 20);
        n /= 10;
    } while (n);
}

void ShowCurrentItems()
{
    room.plr[0].shownitems = room.plr[0].items;
    room.plr[1].shownitems = room.plr[1].items;
    room.shownneeded = room.needed;
}

void DrawStatusBar()
{
    if (!Screen.font) return;
    Screen.font->Blit(0, 0, 115, 512, 400, 24);
    Screen.font->Blit(400, 0, 115, 536, 400, 24);
    uint32_t time = 0;
    if (!(room.runflags & RF_DEMO))
        time = room.freezetimer ? (uint32_t)(((uint64_t)room.freezetimer + 255) / 256) : room.timeleft / 256;
    DrawNumber(780, time);
    DrawNumber(73, room.gamemode == 3 ? room.needed : room.shownneeded);
    ShowCurrentItems();
    if (room.runflags & RF_TWOPLAYERS) DrawTwoPlayers();
    else DrawOnePlayer();
}
