/*
 * Takes messages from the thread's queue, one for each PollEvent, and sorts them into quit events,
 * game input and messages left to Windows. Keys and client mouse messages go straight to WinKey
 * and WinMouse and leave the event empty. The failure box runs its own message loop, which is also
 * what lets its timer fire.
 */
#include "WinPlatform.h"
#include "WinApi.h"
#include <shellapi.h>
#include "Graphics.h"
#include "Kernel.h"
#include "ScreenWnd.h"
#include "WinInput.h"

namespace {

// The system pointer shows only over the window frame.
void PointerOverClient() {
    // ShowCursor counts its calls, so pointershown makes sure that each hide is matched by one
    // show.
    if (!ScreenWnd.pointershown) return;
    ShowCursor(FALSE);
    ScreenWnd.pointershown = 0;
}

void PointerOverFrame() {
    if (ScreenWnd.pointershown) return;
    ShowCursor(TRUE);
    ScreenWnd.pointershown = 1;
}

bool DroppedCommand(WPARAM wp) {
    // Windows uses the low four bits of the command itself: 0xF142 must still compare as 0xF140.
    const WPARAM cmd = wp & 0xFFF0;
    return cmd == SC_SCREENSAVE || cmd == SC_MONITORPOWER;
}

constexpr UINT BOX_WAIT_MS = 60000;

// Our message box among the thread's windows (not the screen's dialog).
BOOL CALLBACK FindBox(HWND wnd, LPARAM found) {
    char cls[16] = "";
    // Every standard dialog has this class, the screen's window included, so that one is ruled out
    // by its handle. TRUE goes on to the next window.
    if (wnd == ScreenWnd.m_hWnd || !GetClassNameA(wnd, cls, sizeof cls) || lstrcmpA(cls, "#32770")) return TRUE;
    *reinterpret_cast<HWND*>(found) = wnd;
    return FALSE;
}

// Nobody answered in time: the box is answered for them.
void CALLBACK BoxTimeout(HWND, UINT, UINT_PTR id, DWORD) {
    // A timer repeats until it is killed, and one answer is enough.
    KillTimer(nullptr, id);
    HWND box = nullptr;
    EnumThreadWindows(GetCurrentThreadId(), FindBox, reinterpret_cast<LPARAM>(&box));
    if (box) PostMessageA(box, WM_COMMAND, IDOK, 0);
}

void Pass(MSG& m) {
    TranslateMessage(&m);
    DispatchMessageA(&m);
}

}  // namespace

bool CWinPlatform::PollEvent(PlatformEvent& ev) {
    MSG m;
    if (!PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) return false;
    ev = PlatformEvent{};
    uint32_t msg = m.message, lp = static_cast<uint32_t>(m.lParam);
    // This comes before the switch so that a move over the frame counts as a client move and does
    // not bring the pointer back.
    if (Screen.fullscreen || !ScreenWnd.frameoffset) {
        if (RemapMouse(msg, lp)) {
            m.message = msg;
            m.lParam = static_cast<LPARAM>(lp);
        }
    }
    switch (msg) {
    case WM_NULL: case WM_DESTROY: case WM_CLOSE:
        ev.type = EV_QUIT;
        break;
    case WM_PAINT:
        // Without this the window stays marked for painting and Windows would produce WM_PAINT
        // again and again.
        ValidateRect(m.hwnd, nullptr);
        break;
    case WM_KEYDOWN: case WM_SYSKEYDOWN:
        WinKey(true, static_cast<uint32_t>(m.wParam));
        break;
    case WM_KEYUP: case WM_SYSKEYUP:
        WinKey(false, static_cast<uint32_t>(m.wParam));
        break;
    case WM_NCMOUSEMOVE:
        PointerOverFrame();
        Pass(m);
        break;
    case 0x4D: case WM_CONTEXTMENU:
        break;
    case WM_SYSCOMMAND:
        if (!DroppedCommand(m.wParam)) Pass(m);
        break;
    case WM_MOUSEMOVE:
        PointerOverClient();
        WinMouse(msg, lp);
        break;
    default:
        if (msg >= WM_LBUTTONDOWN && msg <= WM_MBUTTONDBLCLK) WinMouse(msg, lp);
        else Pass(m);
        break;
    }
    // True means a message was taken, even when ev holds nothing for the caller.
    return true;
}

void CWinPlatform::Sleep(unsigned ms) { ::Sleep(ms); }

bool CWinPlatform::StartAudio(const char**) { return true; }

void CWinPlatform::FailureBox(const char* text) {
    const UINT_PTR timer = SetTimer(nullptr, 0, BOX_WAIT_MS, BoxTimeout);
    MessageBoxA(ScreenWnd.m_hWnd, text, "Mirelode", MB_OK | MB_ICONERROR | MB_SETFOREGROUND);
    if (timer) KillTimer(nullptr, timer);
}

void CWinPlatform::ShowLog(const char* path) {
    ShellExecuteA(nullptr, nullptr, path, nullptr, nullptr, SW_SHOWNORMAL);
}
