// The file selector's listing: scanning, names, re-selection and movement.
#include <cctype>
#include <cstdio>
#include <cstring>
#include <map>
#include "Drovek.h"
#include "EditorFile.h"
#include "Kernel.h"

// Holds the selector's state and builds and walks its listing. FileRebuild scans the working
// folder, turns each found name into a kind character and a display name, and lets gui.names set
// the order. It then fills f.real in that same order, so one index serves both the shown entry and
// its name on disk. The movement functions only compute a new selection or page from their
// arguments, which the caller stores.
FileSelState fsel;

static bool Upper(char c) { return c >= 'A' && c <= 'Z'; }

void FileTitleCase(char* name)
{
    if (!name[0]) return;
    // Starts at the second character, so the first keeps its case: "MY CAVE" becomes "My Cave".
    for (char* p = name + 1; *p; p++)
        if (Upper(*p) && p[-1] != ' ') *p = (char)(*p + 32);
}

bool FileEntryText(const char* found, bool folder, char* out, unsigned size)
{
    char name[256];
    snprintf(name, sizeof name, "%s", found);
    bool level = false;
    char kind = FK_FOLDER;
    if (!folder) {
        // Upper-casing all but the first letter lets any case of the extension match: "Cave.mlv"
        // becomes "CAVE.MLV", then "CAVE" once cut, and "Cave" after title-casing.
        for (char* p = name + 1; *p; p++) *p = (char)std::toupper((unsigned char)*p);
        char* dot = strrchr(name, '.');
        // A name that is nothing but ".mlv" does not count as a level.
        level = dot && dot != name && strcmp(dot, ".MLV") == 0;
        if (level) *dot = 0;
        kind = level ? FK_LEVEL : FK_OTHER;
    }
    FileTitleCase(name);
    snprintf(out, size, "%c%s", kind, name);
    return level;
}

const char* FileEntry(int i)
{
    // The head node is part of gui, so an empty list shows as an empty name in it and not as a
    // null pointer.
    if (i < 0 || !gui.names.name[0]) return nullptr;
    CFileList* n = &gui.names;
    for (; n && i > 0; i--) n = n->next;
    return n ? n->name : nullptr;
}

char FileKind(int i)
{
    const char* e = FileEntry(i);
    return e ? e[0] : 0;
}

const char* FileName(int i)
{
    const char* e = FileEntry(i);
    return e && e[0] ? e + 1 : "";
}

const char* FileRealName(const FileSelState& f, int i)
{
    return i >= 0 && (size_t)i < f.real.size() ? f.real[(size_t)i].c_str() : "";
}

// The folder named like CurDir (letters in either case), as the selection.
static void Reselect(FileSelState& f)
{
    int i = 0;
    for (CFileList* n = &gui.names; n && n->name[0] == FK_FOLDER; n = n->next, i++) {
        const char* a = n->name + 1;
        for (unsigned k = 0; k < sizeof f.CurDir; k++) {
            char b = f.CurDir[k];
            // The folder's name ended with everything matching so far. What follows in CurDir is
            // not looked at, so the blank that OpenEntry leaves behind the name does no harm.
            if (!a[k]) {
                f.fn = i;
                return;
            }
            // Setting bit 0x20 makes upper and lower case letters equal.
            if (b && (a[k] | 0x20) == (b | 0x20)) continue;
            if ((signed char)a[k] <= 32) {
                f.fn = i;
                return;
            }
            break;
        }
    }
}

// The title from the working folder's last component and the level count.
static void BuildTitle(FileSelState& f, int levels)
{
    char path[511];
    // With no path, or at the root, the last component is empty and string 252 becomes the title.
    if (!theApp.CurrentDirectory(path, sizeof path)) path[0] = 0;
    const char* slash = strrchr(path, '/');
    const char* last = slash ? slash + 1 : path;
    char name[511];
    snprintf(name, sizeof name, "%s", last);
    for (char* p = name; *p; p++) {
        // Only letters after a blank are raised, so the first one is lowered too: "/home/My
        // levels" gives "my Levels".
        bool afterBlank = p > name && p[-1] == ' ';
        if (afterBlank) *p = (char)std::toupper((unsigned char)*p);
        else if (Upper(*p)) *p = (char)(*p + 32);
    }
    char title[511];
    if (!name[0]) snprintf(title, sizeof title, "%s", Str(252));
    else snprintf(title, sizeof title, "%s%s", Str(253), name);
    if (levels > 0) snprintf(f.CurDir, sizeof f.CurDir, "%s (%d%s)", title, levels, Str(levels == 1 ? 245 : 246));
    else snprintf(f.CurDir, sizeof f.CurDir, "%s", title);
}

void FileRebuild(FileSelState& f)
{
    gui.names.Delete();
    f.action = FA_IDLE;
    f.fmax = 0;
    f.real.clear();
    // A multimap, because names that differ only in case can share one display entry, such as
    // "Cave.mlv" and "CAVE.MLV".
    std::multimap<std::string, std::string> onDisk;
    int levels = 0;
    for (bool more = theApp.FindFile(); more; more = theApp.FindNext()) {
        bool folder = theApp.findattr & 0x10;
        // Only "." is skipped; ".." stays listed as the way up.
        if (folder && strcmp(theApp.findname, ".") == 0) continue;
        char entry[256];
        if (FileEntryText(theApp.findname, folder, entry, sizeof entry)) levels++;
        gui.names.Insert(entry);
        onDisk.emplace(std::string(entry, strnlen(entry, 255)), theApp.findname);
        f.fmax++;
    }
    // Each listed entry keeps the name it has on disk: the shown name's case
    // differs, and names are case-sensitive here.
    for (CFileList* n = &gui.names; n && n->name[0]; n = n->next) {
        auto it = onDisk.find(n->name);
        // An empty name still takes its place, or every later index would point to the wrong file.
        if (it == onDisk.end()) f.real.emplace_back();
        else {
            f.real.push_back(it->second);
            // Erased once used, so a second entry with the same text gets the other file.
            onDisk.erase(it);
        }
    }
    // Must run before BuildTitle, which overwrites the CurDir that is searched for here.
    Reselect(f);
    BuildTitle(f, levels);
    // Needed after the last entry was deleted; an empty listing gives -1 here, which the next line
    // turns into 0.
    if (f.fn >= f.fmax) f.fn = f.fmax - 1;
    if (f.fn < 0) f.fn = 0;
}

static bool Take(uint8_t* keys, uint32_t a, uint32_t b)
{
    // Tests two codes for one movement and leaves both entries set.
    bool on = keys[a] || keys[b];
    return on;
}

int FileMove(int fn, int fmax, uint8_t* keys)
{
    // On the first 84 entries this goes to the first column in the same row, 60 to 4; further on
    // it goes back a full page, 100 to 16.
    if (Take(keys, 280, 265)) fn = fn < FS_PAGE ? fn % FS_ROWS : fn - FS_PAGE;
    if (Take(keys, 281, 259)) {
        // A listing shorter than one page goes straight to its last entry. Otherwise the loop
        // takes the longest step of 84, 56 or 28 that stays inside: from 50 of 120 entries, 134 is
        // too far and 106 is taken.
        if (fmax < FS_PAGE) fn = fmax - 1;
        else
            for (int step = FS_PAGE; step >= 0; step -= FS_ROWS)
                if (fn + step < fmax) {
                    fn += step;
                    break;
                }
    }
    if (Take(keys, 273, 264) && fn > 0) fn--;
    if (Take(keys, 274, 258) && fn < fmax - 1) fn++;
    if (Take(keys, 276, 260) && fn > 27) fn -= FS_ROWS;
    if (Take(keys, 275, 262) && fn < fmax - FS_ROWS) fn += FS_ROWS;
    if (Take(keys, 278, 263)) fn = 0;
    if (Take(keys, 279, 257)) fn = fmax - 1;
    // An empty listing makes fmax - 1 negative, hence the floor at 0.
    return fn < 0 ? 0 : fn;
}

// The next entry after fn, cycling, whose name begins with c.
static int NextWith(int fn, int fmax, char c)
{
    // Starts after fn and comes to fn itself last, so repeating a letter steps through its
    // matches: from 8 of 10 entries the order is 9, 0, 1 and so on.
    for (int k = 1; k <= fmax; k++) {
        int i = (fn + k) % fmax;
        if (std::toupper((unsigned char)FileName(i)[0]) == c) return i;
    }
    return fn;
}

int FileLetterJump(int fn, int fmax, uint8_t* keys)
{
    if (fmax <= 0) return fn;
    for (uint32_t c = '0'; c <= 'Z'; c++) {
        if (c > '9' && c < 'A') continue;
        if (!keys[c]) continue;
        // Cleared so that Commands, which runs later in the same call, does not take the letter
        // for a command.
        keys[c] = 0;
        fn = NextWith(fn, fmax, (char)c);
    }
    return fn;
}

int FileScroll(int page, int fn, int fmax)
{
    // Scrolls by whole columns to bring the selection into the middle one where the listing
    // allows: with 200 entries and page 0, entry 60 moves the page to 28, and going back to entry
    // 40 returns it to 0.
    if (page > 0 && fn - page < FS_ROWS) {
        while (page > 0 && fn - page < FS_ROWS) page -= FS_ROWS;
    } else {
        while (fn - page > 55 && page < fmax - FS_PAGE) page += FS_ROWS;
    }
    return page < 0 ? 0 : page;
}
