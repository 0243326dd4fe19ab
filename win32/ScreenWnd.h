#pragma once
#include <cstdint>
#include "shell/AfxLite.h"

// Dialog template of the program's window, and its icon groups.
constexpr UINT IDD_SCREEN = 102;
constexpr UINT IDI_GAME = 131;
constexpr UINT IDI_WINDOW = 132;

// The screen's window: the modeless dialog the program draws into. It asks
// the full-screen question while it is created and pauses the game while
// another window is active.
class CScreenWnd : public CAfxDialog {
public:
    HICON icon = nullptr;        // icon 132, the window's large and small icon
    uint8_t frameoffset = 1;     // picture at the client area; cleared when that fails
    uint8_t pointershown = 1;    // the system pointer is shown (only over the frame)

    // Asks the full-screen question and sets the window's icons.
    BOOL OnInitDialog() override;
    // Deactivation pauses the game, activation resumes it.
    INT_PTR OnActivate(WPARAM wp, LPARAM lp);
    // Paints the icon while minimized; otherwise the loop redraws every pass.
    INT_PTR OnPaint(WPARAM wp, LPARAM lp);
    // The icon shown while the window is dragged minimized.
    INT_PTR OnQueryDragIcon(WPARAM wp, LPARAM lp);
    // The close button: the program ends normally.
    INT_PTR OnClose(WPARAM wp, LPARAM lp);

protected:
    const AfxMsgEntry* GetMessageMap() const override;
};

extern CScreenWnd ScreenWnd;
