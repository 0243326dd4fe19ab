#include "Audio.h"
#include "Kernel.h"
#include "Graphics.h"
#include "Platform.h"

namespace {
bool Suspended(uint32_t state) { return state == ST_PLAYWAIT || state == ST_TITLEWAIT; }
bool Looping(uint32_t state) { return state >= ST_RUNNING && state <= ST_TITLEWAIT; }
}  // namespace

void CVelmarApp::RunPass() {
    Audio.Update();
    Screen.tick = (Screen.tick + 1) % 255;
    if (coremode == 0) HandleTick();
    Screen.frame = (Screen.frame + 1) % 255;
    // The tick may have opened the core menu.
    if (coremode == 0) {
        HandleDraw();
    } else {
        ShowCoreMenu();
    }
    if (speed < 9) platform->Sleep((9 - speed) * 3);
}

int CVelmarApp::Run() {
    DebugMessage("Main loop");
    if (speed > 9) speed = 9;
    // A failure set while the core menu is open waits for it to close; a quit
    // request closes it (see the event dispatch).
    while (Looping(state) || coremode != 0) {
        if (!Suspended(state)) RunPass();
        PlatformEvent ev;
        if (TakeEvent(ev)) DispatchEvent(ev);
    }
    Shutdown();
    return 0;
}

void CVelmarApp::Shutdown() {
    const char* text = ExitText(state);
    // A failure is logged before it is told, so the log holds it even when
    // nobody answers; it is told where a person sees it, unless the screen is
    // what failed.
    const bool tell = state != ST_EXITING && state != ST_SCRNERR;
    if (tell) {
        DebugMessage(text, true, false);
        if (!platform->HasFailureBox()) ShowExitScreen(text);
    }
    Screen.Destroy();
    Audio.Destroy();
    files.Delete();
    if (lib) {
        std::fclose(lib);
        lib = nullptr;
    }
    HandleExit();
    if (!tell) {
        DebugMessage(text, true, true);
        return;
    }
    if (platform->HasFailureBox()) platform->FailureBox(text);
    ShowDebugLog();
}
