#pragma once
// The file selector's own state and the rules it is built from.
#include <cstdint>
#include <string>
#include <vector>

// Kind characters that begin each listed entry (drawn as symbols by the small font).
constexpr char FK_DRIVE = 0x1D, FK_FOLDER = 0x1E, FK_LEVEL = 0x1F, FK_OTHER = 0x7F;
// Entries of one page (three columns of 28) and of one column.
constexpr int FS_PAGE = 84, FS_ROWS = 28;
// Longest typed name.
constexpr unsigned FS_NAME_MAX = 64;

// Commands waiting to run.
enum FileDest : int {
    FD_NONE = 0, FD_NEW = 4, FD_COPY = 5, FD_DELETE = 6, FD_GOTO = 7, FD_HOME = 8, FD_OPEN = 9,
    FD_FOLDER = 10, FD_TITLE = 11, FD_RENAME = 12, FD_SAVEAS = 13, FD_SAVEAS_OK = 14,
    FD_SAVE = 15, FD_PLAY = 16,
};
// Dialog states.
enum FileAction : int { FA_IDLE = 0, FA_TYPING = 1, FA_REBUILD = 2, FA_CONFIRM = 3 };

// What the selector keeps while other screens run.
struct FileSelState {
    int action = FA_REBUILD;
    int dest = FD_NONE;
    int fn = 0;               // selected entry
    int fmax = 0;             // entries listed
    int page = 0;             // first entry shown, a multiple of 28
    char CurDir[511] = {};    // title; also re-selects the folder just left
    char s1[511] = {};        // dialog text
    char s2[511] = {};        // name being typed
    char path[511] = {};      // where "save as" writes, kept while its question is open
    int ret = 0;              // string of an error to show, 0 none
    bool key_x = false;       // the selection was moved by a key
    uint32_t oldmouse = 0;
    std::vector<std::string> real;  // on-disk name of each entry, in list order
};
extern FileSelState fsel;

// Title-cases a name in place: later upper-case letters not after a blank go lower-case.
void FileTitleCase(char* name);
// Kind and display name (kind first) of a scanned entry; true for a level file.
bool FileEntryText(const char* found, bool folder, char* out, unsigned size);
// Empties and refills gui.names from the working folder, re-selects, sets CurDir.
void FileRebuild(FileSelState& f);

// Listed entry i (kind first), or null.
const char* FileEntry(int i);
// Kind of entry i, 0 when there is none.
char FileKind(int i);
// Display name of entry i without its kind, "" when there is none.
const char* FileName(int i);
// On-disk name of entry i ("" when there is none).
const char* FileRealName(const FileSelState& f, int i);

// Selection after the movement keys (each read once, in order).
int FileMove(int fn, int fmax, uint8_t* keys);
// Selection after a letter jump; clears the letters it reads.
int FileLetterJump(int fn, int fmax, uint8_t* keys);
// Page after scrolling to keep the selection in view.
int FileScroll(int page, int fn, int fmax);

// What a typed key writes at position pos of the name (Shift held or not):
// the character, 0 when the key is refused, -1 when it writes nothing.
int FileTypedChar(uint32_t key, bool shift, unsigned pos);
// The typed name of a command on a selected file: a typed path or a listed
// folder gets '/' and the file's name appended (the file goes in under its name).
void FileIntoFolder(FileSelState& f);

// Runs the name dialog; the call ends after it.
void FileNameDialog(FileSelState& f, uint8_t* keys, bool draw);
// Runs the confirmation dialog; the call ends after it.
void FileConfirmDialog(FileSelState& f, uint8_t* keys, bool draw);
// Runs the waiting command; false when the call must end at once (a question was asked).
bool FileRunCommand(FileSelState& f, uint8_t* keys, bool draw);

// Drawing: frame, listing with its labels, selection bar, error band, hint line.
void FileDrawFrame();
void FileDrawListing(const FileSelState& f, int sel);
void FileDrawSelection(const FileSelState& f);
void FileDrawButtonLight(int i);
void FileDrawError(int ret);
void FileDrawHint(const char* hint);
void FileDrawPanel(int x1, int y1, int x2, int y2);
void FileDrawDialogButtons(int y, int texty);
