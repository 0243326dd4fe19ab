#pragma once
#include <cstdint>

class CSprite;

// The view area below the status bar: 25 x 18 cells of 32 pixels.
constexpr int VIEW_TOP = 24;
constexpr int VIEW_RIGHT = 800;
constexpr int VIEW_BOTTOM = 600;

// Phase of the status bar's title plate, 0 to 89.
extern uint32_t titley;

// Copies a rectangle of a sheet onto the view area, cut at its edges; nothing
// for a missing sheet.
void ViewBlit(CSprite* s, int dx, int dy, int sx, int sy, int w, int h, bool keyed);
// Row offset of the animated tiles: 0, 32, 64 or 96 with Detail, else 0.
int AnimPhase();
// Row offset of the wave tile at a level column and row, for phase a.
int WavePhase(int col, int row, int a);

// The pieces of one frame, in the order the frame draws them.
void DrawFloor(int a);
void DrawObjects();
void DrawOverlays(int a);
void DrawStatusBar();
void DrawSidePanel();
void DrawShop();
void DrawIcons();
void DrawLetters();
void DrawBottomLine();
void DrawReplayPanel();
void DrawHints();
void DrawInvert();
void DrawParticles();

// A number in the status bar's digits, its last digit ending at x, at y 2.
void DrawNumber(int x, uint32_t n);
// The shown copies (item bits of both players, items needed) take the current values.
void ShowCurrentItems();
// What an arriving floating icon with this item code does to the shown copies.
void IconArrives(int32_t code);

// One lamp of the replay panel: lit while key (or alt, when not 0) is down.
struct ReplayLamp {
    uint16_t key, alt;
    int16_t x, y;
};
constexpr int REPLAY_LAMPS = 12;
extern const ReplayLamp ReplayLamps[REPLAY_LAMPS];

// Lays the letters of text out in the message table, centred on the view.
void LayoutLetters(const char* text);
// Direction of message letter k: movement per step.
extern const int8_t LetterDx[16];
extern const int8_t LetterDy[16];
