// The file selector's dialogs: typing a name and answering a question.
#include <cctype>
#include <cstdio>
#include <cstring>
#include "Drovek.h"
#include "EditorFile.h"
#include "Graphics.h"
#include "Kernel.h"

// Runs the selector's two dialogs, one step per call, on the shared FileSelState. The action field
// says which dialog is open and dest which command waits behind it. Accepting sets only action
// back to idle, so the next DrawFile call finds dest still set and runs the command; cancelling
// clears dest as well. Mouse clicks are first turned into key entries, so one set of key tests
// serves both, and the key table is emptied after each step that was answered or typed into.
constexpr uint32_t KY_BACK = 8, KY_RETURN = 13, KY_ESC = 27, KY_DEL = 127, KY_LEFT = 276,
                   KY_HOME = 278, KY_PAD4 = 260;
constexpr unsigned TX_CENTRE = 0x01, TX_WRAP = 0x40;

int FileTypedChar(uint32_t key, bool shift, unsigned pos)
{
    // Key codes are upper-case letters, so 32 is added without Shift: 81 ('Q') becomes 113 ('q').
    if (key >= 'A' && key <= 'Z') return shift ? (int)key : (int)key + 32;
    if (key >= '0' && key <= '9') {
        if (!shift) return (int)key;
        switch (key) {
        case '1': return '!';
        case '7': return '&';
        case '9': return '(';
        case '0': return ')';
        // The other digits have no shifted character here and stay digits.
        default: return (int)key;
        }
    }
    switch (key) {
    // A name cannot begin with a blank.
    case 32: return pos == 0 ? 0 : ' ';
    case 39: return shift ? '"' : '\'';
    case 96: return '\'';
    case ',': case '.': case '=': return (int)key;
    case 45: case 269: return shift ? '_' : '-';
    case 47: case 92: case 267: return '/';
    // A colon is taken only as the second character, as in "C:".
    case 58: return pos == 1 ? ':' : 0;
    case 268: return '*';
    case 91: case 93: case 270: return 0;
    default: return -1;
    }
}

static bool IsFile(char kind) { return kind == FK_LEVEL || kind == FK_OTHER; }

// The prompt of the name dialog; false when the command cannot apply.
static bool Prompt(FileSelState& f)
{
    char kind = FileKind(f.fn);
    const char* name = FileName(f.fn);
    switch (f.dest) {
    case FD_COPY:
        // Returning false makes the dialog drop the command before anything is drawn.
        if (kind != FK_LEVEL) return false;
        snprintf(f.s1, sizeof f.s1, "%s%s%s", Str(256), name, Str(247));
        return true;
    case FD_RENAME:
        // The test for a leading '.' also keeps ".." from being renamed.
        if (kind == FK_OTHER || kind == 0 || name[0] == '.') return false;
        snprintf(f.s1, sizeof f.s1, "%s%s%s", Str(257), name, Str(247));
        return true;
    case FD_GOTO: snprintf(f.s1, sizeof f.s1, "%s", Str(255)); return true;
    case FD_FOLDER: snprintf(f.s1, sizeof f.s1, "%s", Str(254)); return true;
    case FD_SAVEAS: snprintf(f.s1, sizeof f.s1, "%s", Str(260)); return true;
    default: return false;
    }
}

// A typed folder takes a selected file under the file's own name: a typed
// path (with '/' or ':') always names a folder, a plain name when it is one
// of the listed folders. What the user types may lead anywhere.
void FileIntoFolder(FileSelState& f)
{
    if (!IsFile(FileKind(f.fn))) return;
    const char* name = FileName(f.fn);
    size_t n = strlen(f.s2);
    if (strpbrk(f.s2, "/:")) {
        // No second '/' when the typed path already ends in one: "maps/" and "maps" both give
        // "maps/Cave" for entry Cave, the latter once typed as a path such as "./maps".
        const char* sep = n && f.s2[n - 1] == '/' ? "" : "/";
        // Built aside because snprintf must not read from the buffer it writes.
        char path[sizeof f.s2];
        snprintf(path, sizeof path, "%s%s%s", f.s2, sep, name);
        memcpy(f.s2, path, sizeof path);
    }
    // Stops at the first entry that is not a folder, so it relies on the folders standing at the
    // head of the list.
    for (int i = 0; FileKind(i) == FK_FOLDER; i++) {
        if (strcasecmp(FileName(i), f.s2) != 0) continue;
        // Uses the folder's name on disk, whose case may differ from the listed one: typing "old"
        // for a folder stored as OLD gives "OLD/Cave".
        snprintf(f.s2, sizeof f.s2, "%s/%s", FileRealName(f, i), name);
        return;
    }
}

// Return in the name dialog: the command runs in the next call.
static void Accept(FileSelState& f)
{
    f.action = FA_IDLE;
    if (!f.s2[0]) {
        f.dest = FD_NONE;
        return;
    }
    // "Go to" is left out because its text names a place to visit, not a target for the selected
    // file.
    if (f.dest != FD_GOTO) FileIntoFolder(f);
}

static void Edit(FileSelState& f, const uint8_t* keys)
{
    size_t n = strlen(f.s2);
    if (keys[KY_HOME]) {
        f.s2[0] = 0;
        return;
    }
    // There is no cursor inside the name, so all four keys remove the last character.
    if (keys[KY_LEFT] || keys[KY_BACK] || keys[KY_DEL] || keys[KY_PAD4]) {
        if (n) f.s2[n - 1] = 0;
        return;
    }
    if (n >= FS_NAME_MAX) return;
    bool shift = gui.mask & 1;
    bool wrote = false;
    // Every key is tried against the same position n, so with several down the highest code that
    // is not ignored decides.
    for (uint32_t k = 0; k < 511; k++) {
        if (!keys[k]) continue;
        int c = FileTypedChar(k, shift, (unsigned)n);
        if (c < 0) continue;
        f.s2[n] = (char)c;
        wrote = true;
    }
    // A refused key has written 0 at n, which leaves the name as it was. Since n is below 64, n +
    // 1 stays well inside s2.
    if (wrote && f.s2[n]) f.s2[n + 1] = 0;
}

static void DrawNameDialog(const FileSelState& f)
{
    FileDrawPanel(250, 200, 550, 400);
    Screen.PutTextBox(270, 220, 530, TX_CENTRE | TX_WRAP, f.s1);
    Screen.PutTextBox(270, 270, 530, TX_CENTRE | TX_WRAP, f.s2);
    FileDrawDialogButtons(340, 352);
}

static void ClearKeys(uint8_t* keys) { memset(keys, 0, 511); }

void FileNameDialog(FileSelState& f, uint8_t* keys, bool draw)
{
    if (!Prompt(f)) {
        f.action = FA_IDLE;
        f.dest = FD_NONE;
        return;
    }
    uint32_t x = gui.mouse & 0xFFFF, y = gui.mouse >> 16;
    if (gui.button == 210) keys[KY_ESC] = 1;
    if (gui.button == 209 && y >= 340 && y < 380) {
        if (x >= 270 && x < 370) keys[KY_RETURN] = 1;
        if (x >= 430 && x < 530) keys[KY_ESC] = 1;
    }
    gui.button = 0;
    // Escape is tested first, so it wins when Return is down too.
    if (keys[KY_ESC]) {
        f.s2[0] = 0;
        f.action = FA_IDLE;
        f.dest = FD_NONE;
    } else if (keys[KY_RETURN]) {
        Accept(f);
    } else {
        Edit(f, keys);
    }
    // Without this a key would be typed again on the next call.
    ClearKeys(keys);
    if (draw && f.action == FA_TYPING) DrawNameDialog(f);
}

// The question of the confirmation; -1 drops the command, 0 runs it unasked.
static int Question(FileSelState& f)
{
    char kind = FileKind(f.fn);
    const char* name = FileName(f.fn);
    switch (f.dest) {
    case FD_DELETE:
        if (kind == FK_DRIVE || kind == FK_OTHER || kind == 0 || name[0] == '.') return -1;
        snprintf(f.s1, sizeof f.s1, "%s%s?", Str(258), name);
        return 1;
    case FD_OPEN: case FD_PLAY:
        // Opening anything but a level file does not replace the room, so it needs no question.
        if (kind != FK_LEVEL) return 0;
        snprintf(f.s1, sizeof f.s1, "%s", Str(261));
        return 1;
    case FD_NEW: case FD_TITLE: snprintf(f.s1, sizeof f.s1, "%s", Str(261)); return 1;
    case FD_SAVEAS_OK: return 1;  // the question was written when it was asked
    default: return -1;
    }
}

static uint32_t KeyOf(const char* s) { return (uint32_t)std::toupper((unsigned char)s[0]); }

void FileConfirmDialog(FileSelState& f, uint8_t* keys, bool draw)
{
    int q = Question(f);
    if (q <= 0) {
        f.action = FA_IDLE;
        // For 0 dest stays set and the command runs on the next call; for -1 it is dropped.
        if (q < 0) f.dest = FD_NONE;
        return;
    }
    uint32_t x = gui.mouse & 0xFFFF, y = gui.mouse >> 16;
    if (gui.button == 210) keys[KY_ESC] = 1;
    if (gui.button == 209 && y >= 310 && y < 355) {
        if (x >= 270 && x < 370 && KeyOf(Str(248)) < 511) keys[KeyOf(Str(248))] = 1;
        if (x >= 430 && x < 530) keys[KY_ESC] = 1;
    }
    gui.button = 0;
    // The first character of this string is a second key for yes, the next one for no.
    const char* yn = Str(250);
    // A key of 0 stands for an empty string and is ignored below; testing yn[0] keeps the read of
    // yn + 1 inside the string.
    uint32_t yes1 = KeyOf(Str(248)), yes2 = KeyOf(yn), no1 = yn[0] ? KeyOf(yn + 1) : 0,
             no2 = KeyOf(Str(249));
    // Yes is tested before no and wins if both are down.
    if ((yes1 && keys[yes1]) || (yes2 && keys[yes2])) {
        f.action = FA_IDLE;
    } else if ((no1 && keys[no1]) || keys[KY_ESC] || (no2 && keys[no2])) {
        f.action = FA_IDLE;
        f.dest = FD_NONE;
        f.s2[0] = 0;
    }
    ClearKeys(keys);
    if (!draw || f.action != FA_CONFIRM) return;
    FileDrawPanel(250, 225, 550, 375);
    Screen.PutTextBox(270, 245, 530, TX_CENTRE | TX_WRAP, f.s1);
    FileDrawDialogButtons(315, 327);
}
