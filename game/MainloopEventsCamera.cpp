#include "Mainloop.h"
#include "MainloopFlow.h"
#include "Room.h"
#include "Drovek.h"

namespace {

// One axis of the view: origin cell and pixel offset, with the rules' thresholds.
struct Axis {
    int32_t& origin;
    int8_t& offset;
    int32_t largest;
    // Distances beyond which the view jumps a cell or moves two pixels, forward and back.
    int32_t jump, fast, jumpback, fastback;
};

void Forward(Axis& a, int32_t d)
{
    if (d > a.jump) a.origin++;
    if (a.offset > 30) {
        a.offset = 0;
        a.origin++;
    } else {
        a.offset = (int8_t)(a.offset + ((d > a.fast && (a.offset & 1)) ? 2 : 1));
    }
}

void Back(Axis& a, int32_t d)
{
    if (d < a.jumpback) a.origin--;
    if (a.offset > 0) {
        a.offset = (int8_t)(a.offset - ((d < a.fastback && !(a.offset & 1)) ? 2 : 1));
    } else if (a.origin > 1) {
        a.offset = 31;
        a.origin--;
    }
}

// Moves the view one step towards d = 0; only forward when the origin is not above 0.
void Follow(Axis& a, int32_t d, bool onlyForward)
{
    if (d > 0) {
        if (a.origin < a.largest) Forward(a, d);
    } else if (onlyForward) {
        return;
    } else if (d < 0) {
        Back(a, d);
    } else if (a.offset > 0) {
        a.offset--;
    }
}

// Fixed-screen levels: the view shows screens of 25 x 19 cells.
void FixedScreen()
{
    uint32_t c = room.plr[0].viewcell;
    int32_t x = (int32_t)(c % GRID_W), y = (int32_t)(c / GRID_W);
    int32_t s = (x - 1) / 25 * 25 + 1;
    if (gui.viewx - s > 26 || s - gui.viewx > 26) gui.viewx = s;
    room.plr[0].viewcell = (uint32_t)((y / 19 * 19 + 10) * GRID_W + s + 12);
}

// The cell the camera follows.
uint32_t Target()
{
    uint32_t one = room.plr[0].viewcell, two = room.plr[1].viewcell;
    if (!TwoPlayerLevel()) return one;
    if (viewplr == 2) return two ? two : one;
    if (viewplr != 1 || two == 0) return one;
    if (one == 0) return two;
    uint32_t x = (one % GRID_W + two % GRID_W) / 2, y = (one / GRID_W + two / GRID_W) / 2;
    return y * GRID_W + x;
}

// One step of scrolling by 2 pixels while paused.
void ScrollBack(Axis& a)
{
    if (a.offset == 0 && a.origin > 1) {
        a.origin--;
        a.offset = 31;
    }
    if (a.offset > 0) a.offset = (int8_t)((a.offset - 1) & ~1);
}

void ScrollForward(Axis& a, int32_t limit)
{
    if (a.origin >= limit) return;
    if (a.offset < 31) a.offset = (int8_t)((a.offset | 1) + 1);
    else a.offset = 32;
    // An offset of a whole cell is the next cell.
    if (a.offset > 31) {
        a.offset = (int8_t)(a.offset - 32);
        a.origin++;
    }
}

}  // namespace

void MoveCamera()
{
    if (room.runflags & RF_FIXED) FixedScreen();
    if (KeyDown(KEY_F6) || !(room.timeleft & 1)) return;
    uint32_t t = Target();
    int32_t x = (int32_t)(t % GRID_W), y = (int32_t)(t / GRID_W);
    Axis cols{gui.viewx, gui.viewdx, (int32_t)room.width, 25, 5, -13, -6};
    if (cols.largest != 0) {
        bool low = gui.viewx <= 0;
        Follow(cols, x - (low ? 13 : 12) - gui.viewx, low);
    }
    Axis rows{gui.viewy, gui.viewdy, (int32_t)room.height, 9, 4, -9, -4};
    if (rows.largest != 0) Follow(rows, y - 9 - gui.viewy, false);
}

void ScrollPaused()
{
    bool fixed = room.runflags & RF_FIXED;
    Axis cols{gui.viewx, gui.viewdx, (int32_t)room.width, 25, 5, -13, -6};
    if (KeyDown(KEY_LEFT) && cols.largest != 0) ScrollBack(cols);
    if (KeyDown(KEY_RIGHT)) ScrollForward(cols, fixed ? (gui.viewy < 2 ? 76 : 0) : cols.largest);
    Axis rows{gui.viewy, gui.viewdy, (int32_t)room.height, 9, 4, -9, -4};
    if (rows.largest == 0 || fixed) return;
    if (KeyDown(KEY_UP)) ScrollBack(rows);
    if (KeyDown(KEY_DOWN)) ScrollForward(rows, rows.largest);
}
