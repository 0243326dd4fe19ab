/*
 * Turns the window's messages into changes of the program's state: activation suspends or resumes
 * theApp, and closing sets its state to exiting. The message map routes each message to its
 * handler. OnInitDialog must run before the icon handlers, since it loads the icon they use.
 */
#include "ScreenWnd.h"
#include "Graphics.h"
#include "Kernel.h"

CScreenWnd ScreenWnd;

namespace {

const AfxMsgEntry kScreenMap[] = {
    {WM_ACTIVATE, static_cast<AfxHandler>(&CScreenWnd::OnActivate)},
    {WM_PAINT, static_cast<AfxHandler>(&CScreenWnd::OnPaint)},
    {WM_QUERYDRAGICON, static_cast<AfxHandler>(&CScreenWnd::OnQueryDragIcon)},
    {WM_CLOSE, static_cast<AfxHandler>(&CScreenWnd::OnClose)},
    {0, nullptr},
};

}  // namespace

const AfxMsgEntry* CScreenWnd::GetMessageMap() const { return kScreenMap; }

BOOL CScreenWnd::OnInitDialog() {
    Screen.fullscreen = 0;
    if (AfxAskYesNo(m_hWnd, "Run in full-screen mode?", "Mirelode")) Screen.fullscreen = 1;
    icon = LoadIconA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDI_WINDOW));
    SendMessageA(m_hWnd, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon));
    SendMessageA(m_hWnd, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon));
    return TRUE;
}

INT_PTR CScreenWnd::OnActivate(WPARAM wp, LPARAM) {
    // The dialog's default handling (focus) stays with the system.
    if (LOWORD(wp) == WA_INACTIVE) theApp.Suspend(true);
    else theApp.Suspend(false);
    return FALSE;
}

INT_PTR CScreenWnd::OnPaint(WPARAM, LPARAM) {
    if (!IsIconic(m_hWnd)) {
        // Without BeginPaint the area stays invalid, and Windows would keep sending WM_PAINT.
        ValidateRect(m_hWnd, nullptr);
        return TRUE;
    }
    CAfxPaintDC dc(m_hWnd);
    SendMessageA(m_hWnd, WM_ICONERASEBKGND, reinterpret_cast<WPARAM>(dc.m_hDC), 0);
    RECT r;
    GetClientRect(m_hWnd, &r);
    // Centres the icon, rounding up: a client width of 35 with a 32-pixel icon gives (35 - 32 + 1)
    // / 2 = 2.
    const int x = (r.right - r.left - GetSystemMetrics(SM_CXICON) + 1) / 2;
    const int y = (r.bottom - r.top - GetSystemMetrics(SM_CYICON) + 1) / 2;
    DrawIcon(dc.m_hDC, x, y, icon);
    return TRUE;
}

INT_PTR CScreenWnd::OnQueryDragIcon(WPARAM, LPARAM) {
    return reinterpret_cast<INT_PTR>(icon);
}

INT_PTR CScreenWnd::OnClose(WPARAM, LPARAM) {
    // The loop takes only posted messages: the close button is seen here.
    theApp.state = ST_EXITING;
    // The window is not destroyed here; only the state changes.
    return TRUE;
}
