// Drawing of the editor's info page.
#include "Editor.h"
#include <initializer_list>
#include "Drovek.h"
#include "Game.h"
#include "Graphics.h"
#include "Room.h"

namespace {

// Draws the info page from the room's header and the editor state. DrawInfoPage lays down the
// background, the plate behind the selected field and the borders, then puts labels, values and
// statistics on top, so the frame has to come first. Row positions must agree with the mouse
// regions in InfoMouse and PanelMouse.
void DrawPlate()
{
    int w = edit.pos < 2 ? 393 : edit.pos <= 11 ? 303 : 393;
    int h = edit.pos == 12 ? 164 : 30;
    editor->BlitTiled(25, 27 + 30 * int(edit.pos), 165, 309, w, h, 150, 150);
}

void DrawInfoFrame()
{
    int W = int(EdW()), H = int(EdH());
    editor->BlitTiled(16, 16, 0, 380, W - 176, H - 40, 64, 64);
    // Drawn over the background and before the borders, which thus cover it where they overlap.
    DrawPlate();
    editor->Blit(0, 0, 0, 210, 320, 16);
    editor->Blit(320, 0, 320, 0, W - 496, 16);
    editor->Blit(0, 16, 578, 16, 27, H - 56);
    editor->Blit(0, H - 40, 0, H - 40, W - 176, 40);
    editor->Blit(W - 187, 0, W - 187, 0, 187, H);
    editor->BlitTr(W - 156, 490, 320, 32, 32, 32);
}

void DrawNumbers()
{
    uint32_t nums[9] = {room.quota, room.quota2, room.points, room.quiet, room.timelimit,
                        room.timebonus, room.creaturepoints, room.basepoints, room.bonusunit};
    for (int i = 0; i < 9; i++) {
        int y = 93 + 30 * i;
        Screen.PutTextBox(33, y, 320, 0, Str(189 + i));
        // Number 3 is a switch, shown as one of two texts.
        if (i == 3) Screen.PutTextBox(33, y, 320, 2, Str(nums[i] == 0 ? 640 : 639));
        else if (int32_t(nums[i]) < 0) Screen.PutTextBox(33, y, 320, 2, Str(199));
        else Screen.PutTextBox(33, y, 320, 2, unsigned(nums[i]));
    }
    // Marks the rows of fields 2, 3 and 6, where a click in this column sets 0xFFFFFFFF.
    for (int y : {93, 123, 213}) Screen.PutTextBox(360, y, 410, 1, Str(199));
}

void DrawStatistics()
{
    int W = int(EdW());
    uint32_t total = 0;
    for (uint32_t i = 0; i < 7; i++) {
        // Rows are 36 pixels apart from y = 30, the spacing PanelMouse divides by for its hints.
        int y = 30 + 36 * int(i);
        DrawProtoSprite(statpage[i], W - 140, y);
        uint32_t n = StatCount(i);
        // A count of 3 at a value of 10 adds 30 to the total.
        total += n * statvalue[i];
        Screen.PutTextBox(W - 104, y + 5, W - 32, 2, unsigned(n));
        Screen.PutTextBox(W - 94, y, W, 0x10, unsigned(statvalue[i]));
    }
    Screen.PutTextBox(W - 160, 287, W - 88, 1, Str(200));
    Screen.PutTextBox(W - 108, 287, W - 32, 2, unsigned(total));
}

} // namespace

void DrawInfoPage()
{
    int W = int(EdW());
    // Opening the page drops a copy, fill, paste or replace that was still waiting.
    edit.mode = 0;
    DrawInfoFrame();
    Screen.PutTextBox(33, 33, 320, 0, Str(187));
    Screen.PutTextBox(33, 63, 320, 0, Str(188));
    Screen.PutTextBox(110, 33, 410, 0, room.title);
    Screen.PutTextBox(110, 63, 410, 0, room.author);
    DrawNumbers();
    Screen.PutTextBox(33, 363, 320, 0, Str(198));
    Screen.PutTextBox(33, 363, 320, 2, unsigned(edit.hbox + 1));
    // Starts one pixel inside the plate of field 12, at (25, 387), so the plate's edge stays
    // visible around the text.
    editor->BlitTiled(26, 388, 164, 309, 391, 164, 150, 150);
    Screen.PutTextBox(33, 393, 410, 1, room.texts[edit.hbox & 7]);
    if (room.hdrflags & HF_SOLUTION) Screen.PutTextBox(W - 260, 93, W - 180, 0, Str(201));
    // Mode 1 uses text 202 and so on; mode 0 shows nothing.
    if (room.gamemode) Screen.PutTextBox(33, 517, 410, 0, Str(201 + room.gamemode));
    if (room.reclen) Screen.PutTextBox(W - 260, 530, W - 180, 0, Str(201));
    DrawStatistics();
}
