/*
 * Runs the big flying message over the view, with textflow as its clock. MessageLetters takes one
 * step per call: at 0 it lays out the text waiting in str, up to 150 the letters fly in, up to 849
 * they stand, then they fly out until the table is emptied past 1000. The animate rows hold each
 * letter's place, direction and glyph source, numanim counts the rows in use, and DrawLetters only
 * reads them.
 */
#include "MainloopView.h"
#include "Drovek.h"
#include "Game.h"
#include "Graphics.h"
#include "Mainloop.h"
#include "Room.h"

namespace {

constexpr uint32_t LETTERS = 200;
constexpr uint32_t FLY_IN_END = 150, STAND_END = 849, OVER = 1000;
constexpr uint32_t LEAVE = 0x352, AT_ONCE = 0x8000, STAND_AT_ONCE = 0x8200;
constexpr int LINE_STEP = 38;

// Half the big font's advance of c; bytes outside the font have none.
inline int Advance(unsigned char c) { return c < 128 ? (int)Screen.glyphs[c] : 0; }

inline bool EndsLine(unsigned char c) { return c < 11 || c == '@'; }

// Width of the line starting at p, its ending character included.
int LineWidth(const unsigned char* p)
{
    int w = 0;
    for (;; p++) {
        w += 2 * Advance(*p);
        if (EndsLine(*p)) return w;
    }
}

void AddLetter(unsigned char c, int x, int y)
{
    if (numanim >= LETTERS) return;
    int32_t* a = animate[numanim++];
    a[0] = x;
    a[1] = y;
    a[4] = 2 * Advance(c) + 2;
    a[5] = 40;
    // Glyphs lie in 40-pixel squares, 16 to a row, from character 32 on: 'A' is 65, so its source
    // is x 40, y 80.
    a[6] = (c % 16) * 40;
    a[7] = (c / 16) * 40 - 80;
}

// Moves every letter by n times its direction.
void MoveLetters(int n)
{
    for (uint32_t i = 0; i < numanim && i < LETTERS; i++) {
        animate[i][0] += n * animate[i][2];
        animate[i][1] += n * animate[i][3];
    }
}

// t is 0: the waiting message, if any, is laid out and starts.
void StartMessage()
{
    if (!str) {
        textflow = 0;
        return;
    }
    LayoutLetters(str);
    oldstr = str;
    str = nullptr;
    if (textflow & AT_ONCE) {
        textflow = STAND_AT_ONCE;
    } else {
        // Backs each letter off by 150 steps, which the moves at clock values 1 to 150 undo
        // exactly.
        MoveLetters(-150);
        textflow = 1;
    }
}

// The message is over; the demo asks for its next text.
void EndMessage()
{
    if (room.runflags & RF_DEMO) {
        str = StrTable[625 + at_text % 4];
        at_text = (at_text + 1) % 4;
    }
    textflow &= AT_ONCE;
    numanim = 0;
    oldstr = nullptr;
}

void StandMessage(uint32_t t)
{
    // A held message keeps its clock still, except in a replay.
    if (!((room.gamestate & GS_HOLDMSG) && !(room.runflags & RF_REPLAY))) textflow = t + 1;
    if (!str) return;
    // Pointers are compared, not text: a different message sends the standing one off first and
    // stays waiting in str.
    if (str != oldstr) textflow = LEAVE;
    else str = nullptr;
}

}  // namespace

void LayoutLetters(const char* text)
{
    numanim = 0;
    const unsigned char* p = reinterpret_cast<const unsigned char*>(text);
    int breaks = 0;
    for (const unsigned char* q = p; *q; q++) breaks += *q == 10 || *q == '@';
    // Half a line step up per break keeps the block centred: two breaks give lines at 243, 281 and
    // 319.
    int y = 281 - 19 * breaks;
    for (;;) {
        int x = (800 - LineWidth(p)) / 2;
        for (; !EndsLine(*p); p++) {
            if (*p > 32 && *p < 128) AddLetter(*p, x, y);
            x += 2 * Advance(*p);
        }
        if (*p == 0) break;
        p++;
        y += LINE_STEP;
    }
    const uint32_t k = random(16);
    for (uint32_t i = 0; i < numanim; i++) {
        animate[i][2] = LetterDx[(k + i) % 16];
        animate[i][3] = LetterDy[(k + i) % 16];
    }
}

void MessageLetters()
{
    const uint32_t t = textflow & 0x7FFF;
    if (t == 0) StartMessage();
    else if (t > OVER) EndMessage();
    else if (t <= FLY_IN_END || t > STAND_END) {
        MoveLetters(1);
        textflow++;
    } else {
        StandMessage(t);
    }
}

void MessageLeaves()
{
    if (textflow) textflow = LEAVE;
}

void DrawLetters()
{
    if (!lfont) return;
    const uint32_t n = numanim < LETTERS ? numanim : LETTERS;
    for (uint32_t i = n; i-- > 0;) {
        const int32_t* a = animate[i];
        // Letters past these limits are left out whole, not clipped.
        if (a[0] < 0 || a[0] > 766 || a[1] < VIEW_TOP || a[1] > 562) continue;
        lfont->BlitTr(a[0], a[1], a[6], a[7], a[4], a[5]);
    }
}
