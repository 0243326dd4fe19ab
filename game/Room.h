#pragma once
#include <cstdint>

constexpr unsigned HEADER_SIZE = 1200;
constexpr unsigned OLD_HEADER_SIZE = 880;
constexpr unsigned SETTING_COUNT = 118;
constexpr unsigned TEXT_COUNT = 8;
constexpr unsigned TEXT_SIZE = 200;
constexpr unsigned SHORT_TEXT_SIZE = 80;
constexpr unsigned RECBUF_SIZE = 65535;
constexpr unsigned RECORD_SIZE = 65536;
constexpr unsigned TITLELINE_SIZE = 93;

// Level-file versions: written, read the same way, and the old short header.
constexpr uint16_t LEVEL_VERSION = 0x24B0;
constexpr uint16_t LEVEL_VERSION_B = 0x14B0;
constexpr uint16_t LEVEL_VERSION_OLD = 0x1370;

// Run flags: how the level runs.
enum RunFlag : uint32_t {
    RF_PLAYBACK = 0x1, RF_REPLAY = 0x2, RF_DEMO = 0x4, RF_FASTREPLAY = 0x8,
    RF_BATCH = 0x10, RF_EDITOR = 0x20, RF_HELP6 = 0x40, RF_FIXED = 0x80,
    RF_TWOPLAYERS = 0x100, RF_PICTURE = 0x200, RF_RESTART = 0x400,
    RF_NOTPERFECT = 0x800, RF_COLLECTED = 0x1000, RF_SOLVED = 0x2000,
    RF_BONUSLEVEL = 0x4000, RF_CHEATED = 0x8000, RF_FASTRUN = 0x10000,
    RF_PANEL = 0x20000, RF_PANELLEFT = 0x40000,
};

// Header flags (the word at offset 152).
enum HeaderFlag : uint32_t {
    HF_SAVED1 = 0x0200, HF_SOLUTION = 0x0400, HF_SAVED2 = 0x0800, HF_NEW = 0x1000,
    HF_MODIFIED = 0x2000, HF_TESTED = 0x4000, HF_PERFECT = 0x8000, HF_FIXED = 0x10000,
    // The stored record says under which rules it was played (HF_HARDRUN:
    // the hard option's); records without HF_RULE go by HF_PERFECT.
    HF_RULE = 0x20000, HF_HARDRUN = 0x40000,
};

// Game state word.
enum GameState : uint32_t {
    GS_MESSAGE = 0x0000000F, GS_CLEARMSG = 0x10, GS_HOLDMSG = 0x20,
    GS_BEAM = 0x01000000, GS_TAKEOVER = 0x02000000, GS_PAUSED = 0x04000000,
    GS_EXITS = 0x10000000, GS_PHASE = 0xE0000000, GS_START = 0x20000000,
    GS_WON = 0x80000000, GS_SCORED = 0xA0000000, GS_ENDED = 0xE0000000,
};

// One player's record in the room.
struct PlayerRec {
    uint32_t items;       // item bits
    uint32_t shownitems;  // copy shown by the status bar
    uint32_t viewcell;
    uint32_t cell;
    uint32_t wins;
    uint32_t carried;
};

// The one level being edited or played.
class CRoom {
public:
    // Level header: stored field by field at the offsets noted.
    uint32_t quota;            // 0: items to collect, 0xFFFFFFFF none
    uint32_t quota2;           // 4: second quota
    uint32_t points;           // 8: points unit of an item
    uint32_t quiet;            // 12
    uint32_t timelimit;        // 16: units of 256 steps
    uint32_t timebonus;        // 20: points per unit left
    uint32_t creaturepoints;   // 24
    uint32_t basepoints;       // 28
    uint32_t bonusunit;        // 32
    uint32_t reserved36[6];    // 36
    uint32_t longtexts;        // 60: texts are stored after the cells
    uint32_t reserved64[8];    // 64
    uint32_t panelgroups;      // 96: side-panel groups
    uint32_t gamemode;         // 100
    uint32_t reserved104[8];   // 104
    uint32_t reserved136;      // 136
    uint32_t width;            // 140: largest column; at run time the largest view column
    uint32_t height;           // 144: largest row; at run time the largest view row
    uint32_t reclen;           // 148: bytes of the stored record
    uint32_t hdrflags;         // 152: HeaderFlag bits
    uint32_t reserved156[5];   // 156
    uint16_t settings[SETTING_COUNT];           // 176
    char title[31];                              // 412
    char author[36];                             // 443
    char shorttext[TEXT_COUNT][SHORT_TEXT_SIZE]; // 479
    char recorder[80];                           // 1119
    uint8_t reserved1199;                        // 1199

    // Running level.
    char filename[256];
    uint32_t levelnum;
    uint32_t runflags;
    uint32_t gamestate;
    uint32_t flowturn;
    uint32_t checktaken;
    uint32_t checkretake;
    uint32_t slide;
    uint32_t players;
    uint32_t needed;
    uint32_t shownneeded;
    uint32_t collected;
    uint32_t timeleft;
    uint32_t beamtimer;
    uint32_t score;
    uint32_t inverttimer;
    uint32_t freezetimer;
    uint32_t flowbudget;
    uint32_t sound;            // pending sound of the step
    uint32_t attractcount;
    uint32_t attractcell;
    uint32_t doggoal;
    PlayerRec plr[2];
    uint32_t iconcount;
    uint32_t demoorder[255];
    uint32_t demoindex;
    int32_t icons[10][8];
    char titleline[TITLELINE_SIZE];
    char texts[TEXT_COUNT][TEXT_SIZE];
    uint8_t recbuf[RECBUF_SIZE];   // the run being recorded
    uint8_t record[RECORD_SIZE];   // the record stored with the level
    uint8_t* recptr;
    uint32_t doneerror;        // last write failure of Done, 0 when none
    uint32_t hardrun;          // 1 while the run is played under the hard option's rules

    // Sets the run flags to 0; nothing else.
    CRoom();
    CRoom(const CRoom&) = delete;
    CRoom& operator=(const CRoom&) = delete;

    // Makes the room a new, empty level.
    void New();
    // Loads the named file, or the level of the current set; 0 or an error number.
    int Load();
    // Writes the level to its file (named) or to the scratch file; 0 or an error number.
    int Save(bool named);
    // Marks the level as changed.
    void SetModified();
    // Turns the loaded level into the running level.
    void Play();
    // Ends a run: records it, then restarts, goes on or leaves.
    void Done(bool leave);

    // Builds the running level (grids, objects, counters); false when it cannot start.
    bool Build();
    // Fills pack with the level-file content of this room and Edt.
    void PackLevel();
    // Takes a level from the level-file content in pack; 0 or an error number.
    int UnpackLevel();
    // The header as the 1200 bytes of a level file, and back.
    void PutHeader(uint8_t* out) const;
    void GetHeader(const uint8_t* in);
    // Computes width and height from Edt.
    void Measure();
};

extern CRoom room;
// 1 while the level music runs.
extern uint32_t roommusic;
// Background picture of the levels that show one; -1 picks a new one.
extern int32_t pic;

// The solution file's name of the room's level: one safe file name.
void SolutionName(const CRoom& r, char* out, unsigned size);
// Appends text to a terminated line of size bytes, cutting what does not fit.
void AppendText(char* line, unsigned size, const char* text);

// The stored directory entry of level n of a level-set file, and its reverse.
uint32_t UnscrambleSetEntry(uint32_t stored, uint32_t n);
uint32_t ScrambleSetEntry(uint32_t offset, uint32_t n);
