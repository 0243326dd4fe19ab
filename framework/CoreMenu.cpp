// The core menu: loading a page, the common end of every frame, closing.
#include <cstdio>
#include <string>
#include "Compress.h"
#include "CoreMenu.h"
#include "StringTable.h"
#include "Graphics.h"
#include "Kernel.h"
#include "Library.h"

CoreMenuState coremenu;

namespace {

constexpr uint32_t SID_DOCFILE = 643;  // the document file used without a library
const char LOG_FILE[] = "Data/Error.txt";
std::string pagetext;  // the text of ShowTextPage until its page loads

// An absent or unreadable document: an empty page that closes at the end of this frame.
void AbsentDocument() {
    KeepPageText(nullptr, 0);
    theApp.corekey = CK_ESCAPE;
}

void KeepPacker() { KeepPageText(pack.Data(), pack.Length() < PACK_SIZE ? pack.Length() : PACK_SIZE); }

// Help document n from the library, or the document file without one.
void LoadDocument(uint32_t n) {
    if (!theApp.lib) {
        theApp.ChangeDirectory(theApp.basedir, false);
        if (pack.ReadBufferPure(Str(SID_DOCFILE)) == 0) KeepPacker();
        else AbsentDocument();
        return;
    }
    // A mode past the table names no document.
    const uint64_t index = uint64_t(theApp.docbase) + n;
    FILE* from = index < MEDIA_END ? SeekMedia(uint32_t(index)) : nullptr;
    if (!from || pack.ReadBuffer(from) != 0) {
        AbsentDocument();
        return;
    }
    KeepPacker();
}

// First frame of a mode; false when the page cannot open (an unreadable log).
bool LoadPage() {
    coremenu.fullsc_tmp = Screen.fullscreen != 0;
    coremenu.setgray = true;
    theApp.HandleCoreMenu(true);
    switch (theApp.coremode) {
    case CM_LOG:
        theApp.ChangeDirectory(theApp.basedir, false);
        if (pack.ReadBufferPure(LOG_FILE) != 0) {
            theApp.coremode = 0;
            return false;
        }
        KeepPacker();
        coremenu.line = coremenu.linex = CM_LINE_END;
        break;
    case CM_PACKED:
        if (pagetext.empty()) {
            KeepPacker();
        } else {
            KeepPageText(reinterpret_cast<const unsigned char*>(pagetext.data()), pagetext.size());
            pagetext.clear();
        }
        break;
    case CM_OPTIONS: break;
    default: LoadDocument(theApp.coremode); break;
    }
    coremenu.core_loaded = true;
    return true;
}

void CloseCoreMenu() {
    theApp.coremode = 0;
    coremenu.core_loaded = false;
    coremenu.line = coremenu.linex = 0;
    coremenu.text.clear();
    coremenu.text.shrink_to_fit();
    theApp.HandleCoreMenu(false);
}

void DrawCorePointer() {
    if (Screen.font) Screen.font->BlitTr(int(Screen.mousex), int(Screen.mousey), 497, 160, 14, 19);
}

}  // namespace

void KeepPageText(const unsigned char* data, size_t size) {
    coremenu.text.assign(data, data + (data ? size : 0));
    if (coremenu.text.empty() || coremenu.text.back() != '\n') coremenu.text.push_back('\n');
    coremenu.text.push_back('*');
}

void ShowTextPage(const char* text) {
    pagetext = text && *text ? text : "\r\n";
    theApp.coremode = CM_PACKED;
    theApp.corekey = 0;
    coremenu.core_loaded = false;
    coremenu.line = coremenu.linex = 0;
}

void CVelmarApp::ShowCoreMenu() {
    if (!coremenu.core_loaded && !LoadPage()) return;
    if (coremode == CM_OPTIONS) DrawOptionsPage();
    else DrawDocViewer();
    DrawCorePointer();
    Screen.Flip();
    if (corekey == CK_F8) {
        Screen.SaveScreenshot();
    } else if (corekey == CK_F10) {
        // Without a library nothing else can be shown: F10 ends the program.
        if (!lib) {
            state = ST_EXITING;
            CloseCoreMenu();
        }
    } else if (corekey == CK_ESCAPE) {
        CloseCoreMenu();
    }
    corekey = corebutton = 0;
}
