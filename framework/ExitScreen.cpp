// The exit text of a failure, shown in the window in the built-in font: the
// library's own fonts may be what failed. The window is opened for it when
// start-up stopped before the screen.
#include <cstring>
#include "ExitFont.h"
#include "Graphics.h"
#include "Kernel.h"
#include "Platform.h"

namespace {

constexpr int SCALE = 2;                                  // screen pixels per font pixel
constexpr int ADVANCE = (EXIT_GLYPH_W + 1) * SCALE;       // per character
constexpr int LINE = (EXIT_GLYPH_H + 5) * SCALE;          // per line
constexpr unsigned WAIT_STEP_MS = 20, WAIT_STEPS = 3000;  // a minute at most
constexpr unsigned REDRAW_STEPS = 25;

// A video surface to draw on; false when there is none and none can be opened.
bool HaveVideo() {
    if (!Screen.backend) return false;
    if (Screen.video) return true;
    if (!Screen.width) {
        Screen.width = 800;
        Screen.height = 600;
    }
    Screen.video = Screen.backend->OpenVideo(Screen.width, Screen.height, false);
    if (!Screen.video) return false;
    Screen.format = Screen.backend->Format(Screen.video);
    Screen.bytespp = Screen.format.bytes;
    return true;
}

void DrawLine(const char* s, size_t n, int y) {
    int x = (int(Screen.width) - int(n) * ADVANCE) / 2;
    if (x < 4) x = 4;
    for (size_t i = 0; i < n; ++i, x += ADVANCE) {
        const uint8_t* rows = ExitGlyph(s[i]);
        for (int r = 0; rows && r < EXIT_GLYPH_H; ++r)
            for (int c = 0; c < EXIT_GLYPH_W; ++c)
                if (rows[r] & (0x10 >> c)) {
                    const int px = x + c * SCALE, py = y + r * SCALE;
                    Screen.PutRect(uint32_t(px), uint32_t(py), uint32_t(px + SCALE), uint32_t(py + SCALE), 0xFFFFFF);
                }
    }
}

// The text's lines (ended by CR LF or LF) centred on black.
void DrawText(const char* text) {
    Screen.PutRect(0, 0, Screen.width, Screen.height, 0);
    int lines = 1;
    for (const char* p = text; *p; ++p) lines += *p == '\n';
    int y = (int(Screen.height) - lines * LINE) / 2;
    for (const char* p = text; *p; y += LINE) {
        const char* end = std::strchr(p, '\n');
        size_t n = end ? size_t(end - p) : std::strlen(p);
        size_t shown = n && p[n - 1] == '\r' ? n - 1 : n;
        DrawLine(p, shown, y);
        p += n + (end ? 1 : 0);
    }
    Screen.Flip();
}

}  // namespace

void CVelmarApp::ShowExitScreen(const char* text) {
    if (!text || !platform || !HaveVideo()) return;
    DrawText(text);
    // Until a key, a click or a quit request, or a minute has passed.
    for (unsigned step = 1; step <= WAIT_STEPS; ++step) {
        PlatformEvent ev;
        while (platform->PollEvent(ev))
            if (ev.type == EV_KEYDOWN || ev.type == EV_BUTTONDOWN || ev.type == EV_QUIT) return;
        platform->Sleep(WAIT_STEP_MS);
        if (step % REDRAW_STEPS == 0) DrawText(text);
    }
}
