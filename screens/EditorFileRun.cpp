// The file selector's commands: the file effects of each waiting command.
#include <cstdio>
#include <cstring>
#include "Audio.h"
#include "Drovek.h"
#include "EditorFile.h"
#include "Graphics.h"
#include "Kernel.h"
#include "Room.h"

// "folder/name" from the working folder (a typed absolute path as it
// stands); false when it does not fit.
static bool InFolder(char* out, unsigned size, const char* name, const char* ext)
{
    if (name[0] == '/') {
        int len = snprintf(out, size, "%s%s", name, ext);
        return len >= 0 && (unsigned)len < size;
    }
    char cwd[511];
    if (!theApp.CurrentDirectory(cwd, sizeof cwd)) return false;
    size_t n = strlen(cwd);
    if (n && cwd[n - 1] == '/') cwd[n - 1] = 0;
    int len = snprintf(out, size, "%s%c%s%s", cwd, '/', name, ext);
    return len >= 0 && (unsigned)len < size;
}

// Any entry of that name, readable or not, file or folder.
static bool Exists(const char* path) { return theApp.PathExists(path); }

// Loads the room from path; the old name comes back when it fails, so a
// later save cannot overwrite the file that would not load.
static int LoadFrom(const char* path)
{
    char old[sizeof room.filename];
    memcpy(old, room.filename, sizeof old);
    if (strlen(path) >= sizeof room.filename) return 282;
    snprintf(room.filename, sizeof room.filename, "%s", path);
    int err = room.Load();
    if (err) memcpy(room.filename, old, sizeof old);
    return err;
}

static void LeaveTo(uint32_t screen)
{
    Screen.redraw = 1;
    gui.screen = screen;
}

// The scratch file's name up to its first '.'.
static bool IsScratch(const char* name)
{
    const char* scratch = Str(111);
    size_t n = strcspn(scratch, ".");
    return n && strncmp(name, scratch, n) == 0;
}

static void OpenEntry(FileSelState& f, uint8_t* keys)
{
    char kind = FileKind(f.fn);
    const char* name = FileName(f.fn);
    if (kind == FK_FOLDER || kind == FK_DRIVE) {
        bool up = strcmp(name, "..") == 0;
        theApp.ChangeDirectory(FileRealName(f, f.fn), false);
        f.fn = 0;
        if (up) {
            // The folder left is named in the title: the rebuild selects it.
            const char* from = strchr(f.CurDir, ' ');
            char left[511];
            snprintf(left, sizeof left, "%s", from ? from + 1 : "");
            left[strcspn(left, "(")] = 0;
            memcpy(f.CurDir, left, sizeof left);
        }
        return;
    }
    if (kind != FK_LEVEL) return;
    char path[511];
    if (!InFolder(path, sizeof path, FileRealName(f, f.fn), "")) {
        f.ret = 282;
        return;
    }
    f.ret = LoadFrom(path);
    if (f.ret) return;
    LeaveTo(SCR_EDIT);
    keys[13] = 0;
    if (IsScratch(name)) room.filename[0] = 0;
    if (theApp.lib && (room.hdrflags & HF_SOLUTION)) {
        room.runflags |= RF_REPLAY;
        room.Play();
    }
}

static void Copy(FileSelState& f)
{
    char to[520];
    snprintf(to, sizeof to, "%s.MLV", f.s2);
    f.ret = (int)theApp.CopyFile(FileRealName(f, f.fn), to);
}

static void Delete(FileSelState& f)
{
    char kind = FileKind(f.fn);
    if (kind == FK_FOLDER) {
        if (!theApp.RemoveDirectory(FileRealName(f, f.fn))) f.ret = 291;
    } else if (kind == FK_LEVEL) {
        if (!theApp.DeleteFile(FileRealName(f, f.fn))) f.ret = 294;
    }
}

static void GoTo(FileSelState& f)
{
    // A drive's root first ("C:/..."), where the platform has drives.
    if (strchr(f.s2, '.') && f.s2[0] && f.s2[1] == ':') {
        char drive[4] = {};
        memcpy(drive, f.s2, f.s2[2] ? 3 : 2);
        theApp.ChangeDirectory(drive, false);
    }
    theApp.ChangeDirectory(f.s2, false);
    f.fn = 0;
}

static void NewFolder(FileSelState& f)
{
    // Back by the path itself: ".." from a linked folder leads elsewhere.
    char cwd[511];
    bool known = theApp.CurrentDirectory(cwd, sizeof cwd) != nullptr;
    if (!theApp.ChangeDirectory(f.s2, true)) {
        f.ret = 290;
        return;
    }
    if (!known || !theApp.ChangeDirectory(cwd, false)) theApp.ChangeDirectory("..", false);
}

static void Rename(FileSelState& f)
{
    char to[520];
    snprintf(to, sizeof to, "%s%s", f.s2, FileKind(f.fn) == FK_LEVEL ? ".MLV" : "");
    // rename() would silently replace an existing file.
    if (Exists(to)) {
        f.ret = 292;
        return;
    }
    if (!theApp.RenameFile(FileRealName(f, f.fn), to)) f.ret = 293;
}

static void ToTitle(uint8_t* keys, bool draw)
{
    keys['Q'] = 0;
    LeaveTo(SCR_TITLE);
    if (draw) gui.DrawMenu(1);
    room.hdrflags &= ~HF_MODIFIED;
    Audio.Sound(6);
    Audio.Music(1, 0);
}

static void SaveTo(FileSelState& f, const uint8_t* keys)
{
    char old[sizeof room.filename];
    memcpy(old, room.filename, sizeof old);
    if (strlen(f.path) >= sizeof room.filename) {
        f.ret = 288;
        return;
    }
    snprintf(room.filename, sizeof room.filename, "%s", f.path);
    f.ret = room.Save(true);
    if (f.ret) memcpy(room.filename, old, sizeof old);
    else if (keys[306]) LeaveTo(SCR_EDIT);
}

// Save as: asks first when the file exists; false when it asked.
static bool SaveAs(FileSelState& f, const uint8_t* keys)
{
    if (!InFolder(f.path, sizeof f.path, f.s2, ".MLV")) {
        f.ret = 288;
        return true;
    }
    if (Exists(f.path)) {
        f.dest = FD_SAVEAS_OK;
        f.action = FA_CONFIRM;
        snprintf(f.s1, sizeof f.s1, "%s\n%s", Str(259), f.s2);
        return false;
    }
    SaveTo(f, keys);
    return true;
}

static void PlaySolution(FileSelState& f)
{
    if (FileKind(f.fn) != FK_LEVEL) return;
    f.ret = LoadFrom(FileRealName(f, f.fn));
    if (f.ret) return;
    room.runflags |= RF_REPLAY | RF_FASTREPLAY | RF_EDITOR;
    room.Play();
    Screen.redraw = 1;
}

bool FileRunCommand(FileSelState& f, uint8_t* keys, bool draw)
{
    switch (f.dest) {
    case FD_NEW:
        LeaveTo(SCR_EDIT);
        room.New();
        if (draw) gui.DrawEdit(1);
        break;
    case FD_COPY: Copy(f); break;
    case FD_DELETE: Delete(f); break;
    case FD_GOTO: GoTo(f); break;
    case FD_HOME:
        theApp.ChangeDirectory(theApp.basedir, false);
        f.fn = 0;
        break;
    case FD_OPEN: OpenEntry(f, keys); break;
    case FD_FOLDER: NewFolder(f); break;
    case FD_TITLE: ToTitle(keys, draw); break;
    case FD_RENAME: Rename(f); break;
    case FD_SAVEAS:
        if (!SaveAs(f, keys)) return false;
        break;
    case FD_SAVEAS_OK: SaveTo(f, keys); break;
    case FD_SAVE: f.ret = room.Save(true); break;
    case FD_PLAY: PlaySolution(f); break;
    default: break;
    }
    if (f.ret) Audio.Sound(2);
    f.action = FA_REBUILD;
    f.dest = FD_NONE;
    f.s2[0] = 0;
    return true;
}
