#pragma once
// A small application shell on plain Win32: just what the program uses of
// a class library (start-up, a modeless dialog with a message map, painting,
// a question box).
#include <windows.h>

class CAfxDialog;

// A message handler of a dialog: gets the message's parameters, returns the
// dialog procedure's result (TRUE when the message was handled).
typedef INT_PTR (CAfxDialog::*AfxHandler)(WPARAM, LPARAM);

// One message map entry; a map ends with an entry for message 0 and no handler.
struct AfxMsgEntry {
    UINT message;
    AfxHandler handler;
};

// A modeless dialog made from a dialog template of the program's resources.
class CAfxDialog {
public:
    HWND m_hWnd = nullptr;

    CAfxDialog() = default;
    CAfxDialog(const CAfxDialog&) = delete;
    CAfxDialog& operator=(const CAfxDialog&) = delete;
    virtual ~CAfxDialog();

    // Creates the dialog from template id without a parent; OnInitDialog runs
    // during the creation. False when the window could not be made.
    bool Create(UINT templateId);
    // Destroys the window, if there is one.
    void DestroyWindow();
    // Called while the window is created; TRUE lets the system set the focus.
    virtual BOOL OnInitDialog() { return TRUE; }

protected:
    // The dialog's message map, or null for none.
    virtual const AfxMsgEntry* GetMessageMap() const { return nullptr; }

private:
    static INT_PTR CALLBACK DialogProc(HWND wnd, UINT message, WPARAM wp, LPARAM lp);
};

// The application's main window (the class library keeps it with the
// application object).
extern CAfxDialog* m_pMainWnd;

// Painting a window: BeginPaint on construction, EndPaint on destruction.
class CAfxPaintDC {
public:
    explicit CAfxPaintDC(HWND wnd);
    ~CAfxPaintDC();
    CAfxPaintDC(const CAfxPaintDC&) = delete;
    CAfxPaintDC& operator=(const CAfxPaintDC&) = delete;
    HDC m_hDC;
    PAINTSTRUCT m_ps;

private:
    HWND wnd;
};

// Asks a question with Yes and No buttons and the question icon; true for Yes.
bool AfxAskYesNo(HWND owner, const char* text, const char* caption);

// The start-up of an application object: InitInstance, then Run when it
// succeeded; the process's exit code.
template <class App>
int AfxRunApp(App& app) {
    if (!app.InitInstance()) return 1;
    return app.Run();
}
