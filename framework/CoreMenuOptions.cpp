// The options page: music, sound, volume, detail, speed, close.
#include "Audio.h"
#include "CoreMenu.h"
#include "StringTable.h"
#include "FileList.h"
#include "Graphics.h"
#include "Kernel.h"

namespace {

constexpr uint32_t HOT_COLOUR = 0x8888, COLD_COLOUR = 0x5555;
constexpr int BUTTON_HALF = 64;  // the hot area reaches 64 pixels either side

// Picture 0 at the left of a 4:3 area, black around it; all black without it.
void DrawBackground(int w, int h) {
    if (!Screen.LoadJpeg(0, false, 0, 0) || !Screen.picture) {
        Screen.PutRect(0, 0, w, h, 0);
        return;
    }
    const int x0 = (h * 4 / 3 - 480) / 2, y0 = (h - 360) / 2;
    Screen.picture->Blit(x0, y0, 0, 0, 480, 360);
    Screen.PutRect(0, 0, w, y0, 0);
    Screen.PutRect(0, h - y0, w, h, 0);
    Screen.PutRect(0, y0, x0, h - y0, 0);
    Screen.PutRect(w - x0, y0, w, h - y0, 0);
}

const char* OnOff(bool on) { return Str(on ? SID_ON : SID_OFF); }

// Carries out a row's action (0 for none) and writes its label.
void RowAction(uint32_t id, uint32_t action, char* label, size_t size) {
    const char* fmt = Str(id);
    switch (id) {
    case SID_MUSIC:
        if (action) {
            Audio.musicon = !Audio.musicon;
            if (!Audio.musicon) Audio.Suspend();
        }
        FormatString(label, size, fmt, OnOff(Audio.musicon));
        break;
    case SID_SOUND:
        if (action) {
            Audio.soundon = !Audio.soundon;
            Audio.Sound(1);
        }
        FormatString(label, size, fmt, OnOff(Audio.soundon));
        break;
    case SID_DETAIL:
        if (action) theApp.detail = !theApp.detail;
        FormatString(label, size, fmt, OnOff(theApp.detail));
        break;
    case SID_VOLUME: {
        const unsigned before = Audio.volume;
        if (action == CB_LEFT) Audio.SetVolume((before + 1) % 10);
        else if (action == CB_RIGHT) Audio.SetVolume((before + 9) % 10);
        if (action) Audio.Sound(1);
        FormatNumber(label, size, fmt, int(before + 1));
        break;
    }
    case SID_SPEED: {
        const unsigned before = theApp.speed;
        if (action == CB_LEFT) theApp.speed = (before + 1) % 9;
        else if (action == CB_RIGHT) theApp.speed = (before + 8) % 9;
        FormatNumber(label, size, fmt, int(before + 1));
        break;
    }
    default:
        if (action) theApp.corekey = CK_ESCAPE;
        FormatString(label, size, fmt, Str(SID_OFF));
        break;
    }
}

// The action a row gets this frame: its hot key acts as a left click, the
// mouse over it acts with the pressed button. hot tells whether it is lit.
uint32_t RowInput(const char* label, int x, int y, bool& hot) {
    // An empty label has no hot key (a key code of 0 is no key).
    if (label[0] && theApp.corekey == static_cast<unsigned char>(label[0])) {
        hot = true;
        return CB_LEFT;
    }
    const int mx = int(Screen.mousex), my = int(Screen.mousey);
    hot = mx >= x - BUTTON_HALF && mx <= x + BUTTON_HALF && my > y && my < y + 20;
    return hot ? theApp.corebutton : 0;
}

void DrawButton(const OptionRow& row, int w, int h) {
    const int x = w / 2 + row.x, y = h / 2 + row.y;
    bool hot = false;
    const uint32_t action = RowInput(Str(row.string), x, y, hot);
    Screen.Lock(Screen.vsprite);
    Screen.PutEdge(x - 59, y - 1, x + 69, y + 21, hot ? HOT_COLOUR : COLD_COLOUR);
    Screen.Unlock();
    char label[256];
    RowAction(row.string, action, label, sizeof label);
    Screen.PutTextBox(x - BUTTON_HALF, y + 5, x + BUTTON_HALF, 0x11, label);
}

// The text of a file that cannot be written.
constexpr unsigned SID_CANNOT_CREATE = 288;

void WriteSetting(const char* key, long value) { theApp.CfgWrite(key, MkStr(value)); }

// The seven settings the page owns, written at once.
// A failure is shown: the settings stay in effect for this run only.
void SaveSettings() {
    if (!theApp.CfgOpen(true)) {
        ReportWriteFailure("Drovek.ini", SID_CANNOT_CREATE);
        return;
    }
    WriteSetting("Sound", Audio.soundon ? 1 : 0);
    WriteSetting("Music", Audio.musicon ? 1 : 0);
    WriteSetting("Volume", Audio.volume);
    WriteSetting("HiRes", Screen.hires ? 1 : 0);
    WriteSetting("FullScr", coremenu.fullsc_tmp ? 1 : 0);
    WriteSetting("Detail", theApp.detail ? 1 : 0);
    WriteSetting("Speed", theApp.speed);
    if (!theApp.CfgClose()) ReportWriteFailure("Drovek.ini", SID_CANNOT_CREATE);
}

}  // namespace

void DrawOptionsPage() {
    const int w = int(Screen.width), h = int(Screen.height);
    DrawBackground(w, h);
    Screen.PutTextBox(0, h / 2 - 250, w, 0x01, AppName);
    Screen.PutTextBox(0, h / 2 - 220, w, 0x11, VerName);
    for (const OptionRow& row : OptionRows) DrawButton(row, w, h);
    // Enter saves and stays; Escape saves and the frame's end closes the page.
    if (theApp.corekey == CK_ESCAPE || theApp.corekey == CK_ENTER) SaveSettings();
}
