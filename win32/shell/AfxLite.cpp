/*
 * Joins a CAfxDialog object to its Win32 window and sends the window's messages to the handlers in
 * the object's message map. Create passes the object along, and DialogProc stores it in the window
 * at WM_INITDIALOG and finds it there for later messages.
 */
#include "AfxLite.h"

CAfxDialog* m_pMainWnd = nullptr;

CAfxDialog::~CAfxDialog() { DestroyWindow(); }

bool CAfxDialog::Create(UINT templateId) {
    HWND w = CreateDialogParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(templateId), nullptr,
                                &CAfxDialog::DialogProc, reinterpret_cast<LPARAM>(this));
    if (!m_hWnd) m_hWnd = w;
    return m_hWnd != nullptr;
}

void CAfxDialog::DestroyWindow() {
    if (!m_hWnd) return;
    HWND w = m_hWnd;
    // Cleared first, so a nested call during the destruction returns at once.
    m_hWnd = nullptr;
    ::DestroyWindow(w);
}

INT_PTR CALLBACK CAfxDialog::DialogProc(HWND wnd, UINT message, WPARAM wp, LPARAM lp) {
    if (message == WM_INITDIALOG) {
        // The object rides in the window's user slot (pointer-sized).
        auto* self = reinterpret_cast<CAfxDialog*>(lp);
        SetWindowLongPtrA(wnd, DWLP_USER, reinterpret_cast<LONG_PTR>(self));
        self->m_hWnd = wnd;
        return self->OnInitDialog();
    }
    auto* self = reinterpret_cast<CAfxDialog*>(GetWindowLongPtrA(wnd, DWLP_USER));
    // Some messages, such as WM_SETFONT, arrive before WM_INITDIALOG has stored the object.
    if (!self) return FALSE;
    if (const AfxMsgEntry* e = self->GetMessageMap()) {
        // The first matching entry wins.
        for (; e->message || e->handler; e++)
            if (e->message == message && e->handler) return (self->*(e->handler))(wp, lp);
    }
    return FALSE;
}

CAfxPaintDC::CAfxPaintDC(HWND w) : wnd(w) { m_hDC = BeginPaint(wnd, &m_ps); }

CAfxPaintDC::~CAfxPaintDC() { EndPaint(wnd, &m_ps); }

bool AfxAskYesNo(HWND owner, const char* text, const char* caption) {
    return MessageBoxA(owner, text, caption, MB_YESNO | MB_ICONQUESTION) == IDYES;
}
