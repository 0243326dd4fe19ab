#pragma once
#include <cstdio>
#include <cstdint>
#include <ctime>
#include "FileList.h"

struct PlatformEvent;

// Empty base of the application object on Linux.
class CWinApp {
public:
    virtual ~CWinApp() = default;
};

// Application states; the debug log prints StateName(state).
enum AppState : uint32_t {
    ST_STARTUP = 0, ST_RUNNING = 1, ST_PLAYWAIT = 2, ST_TITLE = 3, ST_TITLEWAIT = 4,
    ST_EXITING = 5, ST_SCRNERR = 7, ST_MEMERR = 8, ST_FILEERR = 9, ST_LOGICERR = 10,
};

// Log name of an application state ("Startup", "Running", ...).
const char* StateName(uint32_t state);

// Key code of an SDL key number with the core menu closed: letters upper-cased,
// keypad digits as navigation keys, keypad Enter as Return.
uint32_t TranslateKey(uint32_t sym);
// Key code with the core menu open: letters and keypad digits only.
uint32_t TranslateCoreKey(uint32_t sym);
// Mouse code of a platform button: 209 left, 210 right, 211 middle, else 0.
uint32_t MouseCode(uint32_t button);
// Exit text of an end state; null for the normal exit (state 5).
const char* ExitText(uint32_t state);
// Tells the player that what could not be saved: a forced log line "what:
// text of error err", then the log viewer at that line, or a page with the
// line when the log itself cannot be written (a read-only data folder).
void ReportWriteFailure(const char* what, unsigned err);

// The 35-character signature of the data library and every packed file.
extern const char AppName[];
// Base name of the data library and the settings file.
extern const char AppID[];
// Version line shown on the title menu.
extern const char VerName[];

// The application object: start-up, the one main loop, file and folder
// operations, settings, debug log and the game's hooks.
class CVelmarApp : public CWinApp {
public:
    FILE* lib = nullptr;          // main data library, open from start-up to shutdown
    FILE* lib2 = nullptr;         // optional second library (never opened by the game)
    uint32_t state = 0;           // AppState
    uint32_t speed = 0;           // "Speed" setting, 0..9
    uint32_t day = 0, month = 0;  // date at start-up
    uint32_t coremode = 0;        // core-menu mode: 0 closed, 1..8 documents, 999, 1000 log, 1001 options
    uint32_t docbase = 0;         // first MediaRef index of the help documents
    uint32_t progsteps = 0;       // start-up steps announced to HandleProgBar
    uint32_t detail = 0;          // "Detail" setting
    uint32_t verbose = 0;         // "Verbose" setting
    uint8_t keydown[512] = {};    // key-down table by translated key code
    uint8_t* keys = nullptr;      // all game code reaches the table through this
    char basedir[256] = {};       // working directory captured by GetRegInfo
    CFileList files;              // the framework's name list
    uint32_t findattr = 0;        // last scan entry: 0x10 for a folder
    char findkind = 0;            // spare byte: the file selector puts a kind character here
    char findname[280] = {};      // last scan entry's name
    void* findscan = nullptr;     // open directory scan
    uint32_t corekey = 0;         // key last pressed while the core menu is open
    uint32_t corebutton = 0;      // mouse button last pressed while the core menu is open
    uint32_t modmask = 0;         // modifier mask the loop keeps across passes
    uint32_t coremods = 0;        // Windows: modifier mask while the core menu is open

    virtual bool InitInstance();
    virtual int Run();

    // One pass of the loop: audio, tick, frame (or the core menu), sleep.
    void RunPass();
    // Takes at most one event, folding a run of mouse motions into the last one.
    bool TakeEvent(PlatformEvent& ev);
    // Hands one event to the game's handlers, or to the core menu while it is open.
    void DispatchEvent(const PlatformEvent& ev);
    // The end of Run: releases everything and logs the exit text.
    void Shutdown();
    // Shows a failure's exit text in the window until a key, a click or a
    // quit request (at most a minute); nothing without a screen back end.
    void ShowExitScreen(const char* text);
    // Process exit code: 0 after a normal exit, 1 after a failure state.
    int ExitCode() const { return state == ST_EXITING ? 0 : 1; }

    // The start-up defaults: key table, Detail, Speed, closed core menu,
    // no library, empty base directory; seeds the random generator.
    void StartDefaults(time_t now);
    // The settings' defaults before the settings file is read.
    void SettingDefaults();
    // Reads the start-up settings from the open settings file.
    void ReadSettings();

    // Returns the first program argument, or null.
    const char* CommandLine();
    // Pauses (true) or resumes (false) the game.
    void Suspend(bool suspend);

    // Opens the data library and prepares MediaRef (once per run).
    void GetRegInfo(const char* extension, unsigned version, const char* secondName, const char* secondSignature);
    // Does nothing: the library is built by the tools.
    void HandleMakeLib(FILE*, FILE*) {}

    // Settings file: load (or start an empty one), look up, set, write back.
    bool CfgOpen(bool create);
    bool CfgRead(const char* key, char* buffer, long size);
    void CfgWrite(const char* key, const char* value);
    bool CfgClose();
    // Appends "[state] text" to the debug log; show also presents the log.
    void DebugMessage(const char* text, bool force = false, bool show = false);
    // Presents the debug log as it stands (printed, or the system's viewer).
    void ShowDebugLog();
    // Logs the decimal text of a number, forced.
    void DebugMessage(unsigned int number);
    // Start-up progress: counts steps and draws picture 0.
    void HandleProgBar(bool reset, bool count);

    // File and folder operations, relative to the working directory.
    bool FindFile();
    bool FindNext();
    bool ChangeDirectory(const char* path, bool create);
    char* CurrentDirectory(char* buffer, unsigned size);
    bool RenameFile(const char* from, const char* to);
    bool DeleteFile(const char* path);
    bool RemoveDirectory(const char* path);
    // Copies a file through pack; 0 or an error number.
    uint32_t CopyFile(const char* from, const char* to);
    // Adds a level file to the system's recent documents (nothing on Linux).
    void AddToRecentFiles(const char* path);
    // True when an entry of that name exists (file, folder or dangling link).
    bool PathExists(const char* path);
    // Makes a file writable (0644) or read-only (0444).
    bool FileAttr(const char* path, bool writable);
    // Sleeps for the given time.
    void Delay(unsigned milliseconds);
    // Nothing on Linux.
    void KillClipboard() {}
    // Registers the level-file type (nothing on Linux).
    void RegFileType(const char* extension);

    // Core menu (options page, documents, log viewer), run instead of tick and draw.
    void ShowCoreMenu();

    // Game hooks, implemented by the game's screens.
    void HandleInit();
    // Builds StrTable from the library's string block; state 9 when it is unreadable.
    void InitStrTable();
    void HandleTick();
    void HandleDraw();
    void HandleRestore();
    void HandleExit();
    void HandleCoreMenu(bool open);
    void HandleKeyPress(uint32_t key, uint32_t mask);
    void HandleKeyUp(uint32_t key, uint32_t mask);
    void HandleMouseMove(uint32_t x, uint32_t y, uint32_t mask);
    void HandleMouseClick(uint32_t button, uint32_t mask);
    void HandleMouseUnClk(uint32_t button, uint32_t mask);
    // Draws the picture of a help document's picture code at (x, y); 10 for a large picture.
    uint32_t HandlePTFCode(uint32_t code, uint32_t x, uint32_t y);
};

extern CVelmarApp theApp;
// Copy of the first program argument, or null (kept by the entry).
extern const char* m_lpCmdLine;
