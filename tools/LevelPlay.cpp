// levelplay: replays a built-in level's text file headlessly through the real
// game step and tells where its record wins, dies or runs out. With --moves it
// turns a list of player moves into a record by playing them: each move holds
// its key until the player has left its cell, so the record fits the game's
// own timing exactly.
#include "Compress.h"
#include "Config.h"
#include "Drovek.h"
#include "Game.h"
#include "Kernel.h"
#include "Library.h"
#include "Levels.h"
#include "Player.h"
#include "Room.h"
#include <unistd.h>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <vector>

namespace {

const char USAGE[] =
    "usage: levelplay LEVEL.txt [options]\n"
    "  --data DIR       folder holding Data/Drovek.dat (default: this build's)\n"
    "  --number N       the level's slot (default: from the file name levelNN.txt)\n"
    "  --record FILE    play the record lines of FILE instead of the level's own\n"
    "  --keys TEXT      play record lines given inline, ';' between them: \"8 -; 247 R\"\n"
    "  --moves TEXT     play moves and make a record of them; tokens:\n"
    "                     R  L  U  D       one cell (R5: five cells), then no key\n"
    "                                      until the player rests (slides end)\n"
    "                     FR               action held with the move (drag)\n"
    "                     2R 2FR           the same for player two\n"
    "                     KEYS:N           hold KEYS (record key names, '+' joined) N steps\n"
    "                     wN               no key for N steps\n"
    "  --print          print the played record in the level file's format\n"
    "  --write          put the played record into the level file (after 'record:')\n"
    "  --trace          print every cell the players enter\n"
    "  --show           print the level as it stands at the end\n"
    "  --save FILE.MLV  write the level with its record as a solution file,\n"
    "                   which the program replays when given it on its command line\n"
    "  --hard           play as under the hard option\n"
    "  --limit N        stop after N steps (default: the time limit)\n";

// One bit per key, 14 in all, which is why raw words may not pass 0x3FFF. The direction and action
// bits of player two are those of player one shifted left by 8: R is 0x8 and 2R is 0x800. A plain
// "2" is a key of its own, not a prefix.
const std::map<std::string, uint16_t> KEY_NAMES = {
    {"U", 0x1},     {"D", 0x2},     {"L", 0x4},     {"R", 0x8},     {"F", 0x10},
    {"3", 0x20},    {"1", 0x40},    {"2", 0x80},    {"2U", 0x100},  {"2D", 0x200},
    {"2L", 0x400},  {"2R", 0x800},  {"2F", 0x1000}, {"2G", 0x2000}, {"-", 0},
};

struct Options {
    std::string level, data = BUILD_DIR, recordFile, keys, moves, save;
    // -1 means not given; ParseArgs then takes the number from the file name.
    int number = -1;
    bool print = false, write = false, trace = false, hard = false, show = false;
    // 0 means not given; Run then works the limit out from the level's time limit.
    uint32_t limit = 0;
};

// Ends the program with status 2, apart from the 0 and 1 that a replay returns. Callers rely on it
// not returning: they carry on without checking for the error again.
[[noreturn]] void Usage(const std::string& why) {
    std::cerr << "levelplay: " << why << "\n" << USAGE;
    exit(2);
}

// Joins the bits of the named keys: "R+F" is 0x8 | 0x10 = 0x18, and "-" adds nothing.
uint16_t ParseKeys(const std::string& word) {
    uint16_t bits = 0;
    std::stringstream ss(word);
    std::string key;
    while (std::getline(ss, key, '+')) {
        auto it = KEY_NAMES.find(key);
        uint32_t raw;
        // Names come first, so "1", "2" and "3" are keys. A raw value needs its 0x prefix; a bare
        // "24" is refused instead of being taken for bits.
        if (it != KEY_NAMES.end()) bits |= it->second;
        else if (ParseNumber(key, raw) && raw <= 0x3FFF && key.rfind("0x", 0) == 0) bits |= uint16_t(raw);
        else Usage("unknown key '" + key + "'");
    }
    return bits;
}

// One word per step, from record lines ("count keys # comment").
std::vector<uint16_t> ParseRecordLines(const std::vector<std::string>& lines) {
    std::vector<uint16_t> words;
    for (const std::string& s : lines) {
        std::string t = Trim(s.substr(0, s.find('#')));
        if (t.empty() || t == "record:") continue;
        size_t gap = t.find_first_of(" \t");
        uint32_t n;
        if (gap == std::string::npos || !ParseNumber(t.substr(0, gap), n)) Usage("bad record line '" + t + "'");
        // The count is unrolled: "8 -" adds eight zero words, and a count of 0 adds none.
        words.insert(words.end(), n, ParseKeys(Trim(t.substr(gap))));
    }
    return words;
}

// A move token: a key word, and either a fixed step count or a number of cells.
struct Move {
    std::string text;
    uint16_t word = 0;
    unsigned player = 0;
    unsigned cells = 0;   // 0: hold for steps
    unsigned steps = 0;
};

// Turns the tokens into moves. The colon is looked for first, so whatever stands before it is read
// as key names and never as a direction token.
std::vector<Move> ParseMoves(const std::string& text) {
    std::vector<Move> moves;
    std::stringstream ss(text);
    std::string tok;
    while (ss >> tok) {
        Move m;
        m.text = tok;
        size_t colon = tok.find(':');
        uint32_t n;
        if (colon != std::string::npos) {
            if (!ParseNumber(tok.substr(colon + 1), n) || n == 0) Usage("bad step count in '" + tok + "'");
            m.word = ParseKeys(tok.substr(0, colon));
            m.steps = n;
        } else if (tok[0] == 'w') {
            if (!ParseNumber(tok.substr(1), n) || n == 0) Usage("bad wait '" + tok + "'");
            m.steps = n;
        } else {
            size_t k = 0;
            if (tok[k] == '2') m.player = 1, k++;
            bool action = k < tok.size() && tok[k] == 'F';
            if (action) k++;
            if (k >= tok.size() || !strchr("UDLR", tok[k])) Usage("bad move '" + tok + "'");
            uint16_t bit = KEY_NAMES.at(std::string(1, tok[k]));
            // For "2FR3" the bits are (0x8 | 0x10) << 8 = 0x1800, the player is 1 and the cell
            // count becomes 3.
            m.word = uint16_t((bit | (action ? 0x10 : 0)) << (8 * m.player));
            std::string count = tok.substr(k + 1);
            m.cells = 1;
            if (!count.empty() && (!ParseNumber(count, n) || n == 0)) Usage("bad move count in '" + tok + "'");
            if (!count.empty()) m.cells = n;
        }
        moves.push_back(m);
    }
    return moves;
}

// The reverse of ParseKeys, using the same names so that printed lines can be read back: 0x18
// gives "R+F".
std::string KeyText(uint16_t w) {
    if (!w) return "-";
    static const char* order[] = {"U", "D", "L", "R", "F", "3", "1", "2", "2U", "2D", "2L", "2R", "2F", "2G"};
    std::string s;
    for (const char* k : order) {
        uint16_t bit = KEY_NAMES.at(k);
        if (w & bit) {
            if (!s.empty()) s += "+";
            s += k;
        }
    }
    return s;
}

// The record lines of a word sequence.
std::vector<std::string> RecordLines(const std::vector<uint16_t>& words, const std::string& moves) {
    std::vector<std::string> out;
    out.push_back("# total steps " + std::to_string(words.size()));
    if (!moves.empty()) out.push_back("# moves: " + moves);
    // Equal neighbours become one line: the words 0, 0, 8 give "2 -" and "1 R". Runs are not cut
    // at 255 here, since that limit belongs to the stored entries that Run builds.
    for (size_t i = 0; i < words.size();) {
        size_t j = i;
        while (j < words.size() && words[j] == words[i]) j++;
        out.push_back("  " + std::to_string(j - i) + " " + KeyText(words[i]));
        i = j;
    }
    return out;
}

// A cell number is row times 128 plus column, so 261 is shown as 5,2.
std::string CellText(uint32_t c) { return "cell " + std::to_string(c % 128) + "," + std::to_string(c / 128); }

// The object the view of player n follows; null once it is gone.
CMobile* PlayerObject(unsigned n) {
    // The first pass wants bit 2 of param set together with the player number in bit 1, so player
    // two needs the value 3. Only if no such object exists does the second pass accept any player
    // object with that number.
    for (int32_t i = 1; i < lastmob; i++) {
        CMobile& o = mob[i];
        if (IsPlayer(o) && (o.param & 3) == (2 | n)) return &o;
    }
    for (int32_t i = 1; i < lastmob; i++)
        if (IsPlayer(mob[i]) && (mob[i].param & 1) == n) return &mob[i];
    return nullptr;
}

// The game as the replay tests run it: the built library's strings, the level in the room.
class Session {
public:
    explicit Session(const Options& o) : opt(o) {}
    // Call Open once, then Load before each Run, because a run changes the level in the room.
    void Open();
    void Load(const LevelSource& lv);
    // Plays words (and, with moves, extends them); prints the outcome. 0 won, 1 otherwise.
    int Run(std::vector<uint16_t>& words, const std::vector<Move>& moves);

private:
    // Held by reference: the options must outlive the session, and main still completes the save
    // path after creating it.
    const Options& opt;
    unsigned char* strings = nullptr;
    // Size of a record entry: a count, then one key byte, or two when the level has two players.
    // Load sets it, and Put and Run depend on it.
    unsigned bytes = 2;
    uint32_t lastCell[2] = {0, 0};
    bool dead[2] = {false, false};

    void Put(size_t step, uint16_t w);
    // Returns false when this step raised the restart flag, that is, when the attempt has failed.
    bool Step(size_t s);
    int Outcome(size_t steps, const char* why);
    void Trace(size_t s);
};

void Session::Open() {
    // From here on relative paths start at the data folder, so main has to make the level and save
    // paths absolute and read a record file beforehand.
    if (chdir(opt.data.c_str()) != 0) Usage("cannot enter " + opt.data);
    theApp.state = ST_STARTUP;
    // This call sets up theApp.lib. A state other than ST_STARTUP afterwards means it failed, and
    // the seek is then not tried.
    theApp.GetRegInfo(".MLV", LIBRARY_VERSION, nullptr, nullptr);
    if (theApp.state != ST_STARTUP || fseek(theApp.lib, long(MediaRef[MEDIA_STRINGS]), SEEK_SET) != 0)
        Usage("no data library in " + opt.data + "/Data");
    strings = pack.ExpandToRam(theApp.lib);
    if (!strings) Usage("the data library's strings cannot be read");
    BuildStrTable(reinterpret_cast<const char*>(strings), pack.length);
    // Static because LevNames keeps pointers to it after this method returns.
    static const char blank[] = "      ";
    for (const char*& line : LevNames) line = blank;
    num_levels = 108;
    cfg.slot = 0;
    cfg.hard = opt.hard;
    theApp.keys = theApp.keydown;
    memset(theApp.keydown, 0, sizeof theApp.keydown);
}

// Puts the level into a fresh room: New sets the defaults, then the header and cells replace them.
// The record is left out; Run writes its own, and main copies it in when saving.
void Session::Load(const LevelSource& lv) {
    room.New();
    room.GetHeader(lv.header.data());
    room.longtexts = 0;
    room.filename[0] = 0;
    room.levelnum = lv.number;
    memcpy(Edt, lv.edt.data(), sizeof Edt);
    bytes = lv.twoPlayers ? 3 : 2;
}

// The entry of one step: count 1, so every step reads its own word.
void Session::Put(size_t step, uint16_t w) {
    // Entries have a fixed size, so step 10 of a two-player level starts at byte 30.
    uint8_t* p = room.record + step * bytes;
    p[0] = 1;
    // The low byte holds the keys of player one and the high byte those of player two, matching
    // the shift by 8 in ParseMoves.
    p[1] = uint8_t(w);
    if (bytes == 3) p[2] = uint8_t(w >> 8);
}

void Session::Trace(size_t s) {
    for (unsigned n = 0; n < 2; n++) {
        CMobile* p = PlayerObject(n);
        // A player that is gone or still in the same cell is passed over, so a line appears only
        // when a new cell is entered.
        if (!p || p->cell == lastCell[n]) continue;
        if (opt.trace) std::cout << "step " << s << ": player " << n + 1 << " at " << CellText(p->cell) << "\n";
        lastCell[n] = p->cell;
    }
}

// What the death of a player object left to tell.
std::string DeathReason(const CMobile& m) {
    // The order of the tests decides the answer: a death cell is named before the clock, and the
    // clock before a blow.
    uint32_t c = m.cell;
    if (Grid[c] == 56 || Grid[c] == 57) return "stepped on a death cell";
    if (room.timeleft < 256) return "the time ran out";
    // Cells below 128 are the top row; without the test the index would fall before the start of
    // Mask.
    CMobile* above = c >= 128 ? ObjectIn(Mask[c - 128]) : nullptr;
    if (m.step == -15 && above) return "hit, by a falling object";
    if (m.step == -15) return "hit or removed (a blow, a closing gate, a teleporter with no way out)";
    return "killed (blast, creature, laser or deadly cell)";
}

int Session::Outcome(size_t steps, const char* why) {
    uint32_t phase = room.gamestate & GS_PHASE;
    bool won = phase == GS_WON || phase == GS_SCORED;
    // A won phase does not count once the restart flag is up, so a level that was won and then
    // lost reports failure.
    if (won && !(room.runflags & RF_RESTART)) {
        bool perfect = room.timeleft > 256 && (room.collected >= room.quota2 || room.gamemode == 3) &&
                       !(room.runflags & RF_NOTPERFECT);
        CMobile* p = PlayerObject(0);
        // A second quota of 0xFFFFFFFF is printed as 0. Time is kept in 256ths of a unit, hence
        // the division.
        std::cout << "won at step " << steps << (p ? " " + CellText(p->cell) : std::string()) << ": collected "
                  << room.collected << " of " << (room.quota2 == 0xFFFFFFFF ? 0 : room.quota2) << ", time left "
                  << room.timeleft / 256 << " units, score " << room.score << ", "
                  << (perfect ? "perfect" : "not perfect")
                  << (room.runflags & RF_BONUSLEVEL ? ", through the bonus exit" : "") << "\n";
        return 0;
    }
    std::cout << why << " at step " << steps << "; collected " << room.collected << ", needed still "
              << room.needed << std::hex << ", game state 0x" << room.gamestate << std::dec << "\n";
    // What is still to take: gem cells and collectible objects.
    std::string left;
    for (uint32_t c = 0; c < 16384; c++)
        if (Mask[c] == 2016 && Grid[c] >= 1 && Grid[c] <= 3) left += " " + std::to_string(c % 128) + "," + std::to_string(c / 128);
    for (int32_t i = 1; i < lastmob; i++)
        if ((mob[i].flags & MF_COLLECT) && mob[i].param < 10)
            left += " " + std::to_string(mob[i].cell % 128) + "," + std::to_string(mob[i].cell / 128);
    if (!left.empty()) std::cout << "gems left at" << left << "\n";
    return 1;
}

bool Session::Step(size_t s) {
    // Remembers whether a restart was already pending, so that a death is reported only on the
    // step that raised the flag.
    bool before = room.runflags & RF_RESTART;
    // The player objects are listed before the step because a killed one gets the actor
    // A_ExplodeNow, which the report below looks for.
    std::vector<int32_t> players;
    for (int32_t i = 1; i < lastmob; i++)
        if (IsPlayer(mob[i])) players.push_back(i);
    // Drawing a frame is also what advances the game by one step.
    gui.DrawGame(0);
    Trace(s);
    if (before || !(room.runflags & RF_RESTART)) return true;
    // A replay that runs out of entries kills the players and goes on live.
    bool ranOut = !(room.runflags & RF_REPLAY);
    for (int32_t i : players)
        if (i < lastmob && mob[i].actor == A_ExplodeNow)
            std::cout << (ranOut ? "the record ran out" : "died") << " at step " << s << " " << CellText(mob[i].cell)
                      << (ranOut ? "" : ": " + DeathReason(mob[i])) << "\n";
    return false;
}

// Works in two ways. With moves, each step's word is chosen from where the player stands and
// written into the record just before the step runs, and words is rebuilt from them. Without
// moves, words is packed into run-length entries and simply played.
int Session::Run(std::vector<uint16_t>& words, const std::vector<Move>& moves) {
    size_t cap = (RECBUF_SIZE / bytes) - 1;
    memset(room.record, 0, sizeof room.record);
    size_t mi = 0, done = 0;   // move under way, steps or cells of it done
    // The cell the player was last seen in during the current move; 0 means the move has not
    // looked yet.
    uint32_t from = 0;
    unsigned settled = 0;
    // Gives the key word for the next step. A finished move costs no step: the loop goes straight
    // on to the following one, and after the last it returns no key.
    auto next = [&](size_t s) -> uint16_t {
        while (mi < moves.size()) {
            const Move& m = moves[mi];
            if (m.cells == 0) {
                // The comma counts the step and then returns the word, so "w3" yields three steps
                // and the fourth call moves on.
                if (done < m.steps) return done++, m.word;
            } else {
                CMobile* p = PlayerObject(m.player);
                // A player that has left (or died) ends its moves.
                if (!p) {
                    mi++, done = 0, from = 0, settled = 0;
                    continue;
                }
                if (done == 0 && from == 0) from = p->cell;
                // Each change of cell counts as one: for R2 from cell 261, entering 262 and then
                // 263 completes the move and the key is let go.
                if (done < m.cells && p->cell != from) done++, from = p->cell;
                if (done < m.cells) return m.word;
                // Then no key until the player rests: slides and pushes end first.
                if (p->step != 0) settled = 0;
                // Rest must be seen on two calls in a row: the first returns one more step without
                // a key and the second lets the next move begin. Any motion in between sets the
                // count back to 0.
                if (p->step != 0 || settled++ < 1) return 0;
            }
            mi++, done = 0, from = 0, settled = 0;
            (void)s;
        }
        return 0;
    };
    if (!moves.empty()) {
        // Every step reads an entry of its own, written just before it runs;
        // the level start runs the first one, with no key.
        words.assign(1, 0);
        // Fills the record with one-step entries without keys, so the replay finds a valid entry
        // at every step; the loop below overwrites them one at a time.
        for (size_t s = 0; s < cap; s++) Put(s, 0);
        room.reclen = uint32_t(cap * bytes);
    } else {
        // The stored form: runs of one word, at most 255 steps an entry.
        size_t at = 0;
        // The count is a single byte, so long runs are split: 600 equal words become entries of
        // 255, 255 and 90.
        for (size_t i = 0; i < words.size();) {
            size_t j = i;
            while (j < words.size() && words[j] == words[i] && j - i < 255) j++;
            // Tests for room for the whole entry before Put writes it.
            if ((at + 1) * bytes > RECBUF_SIZE) Usage("the record is longer than 65535 bytes");
            Put(at, words[i]);
            // Put has just stored a count of 1; the real run length replaces it.
            room.record[at * bytes] = uint8_t(j - i);
            at++, i = j;
        }
        room.reclen = uint32_t(at * bytes);
    }
    room.runflags = RF_PLAYBACK | RF_REPLAY;
    // Set back before Play, so that the ST_RUNNING test after it cannot pass on the state left by
    // an earlier run.
    theApp.state = ST_TITLE;
    // The time limit in steps, 256 to a unit, plus 300 to spare: 120 units give 31020. A limit
    // outside 1 to 999 counts as 999.
    uint32_t limit = opt.limit ? opt.limit : (room.timelimit >= 1 && room.timelimit <= 999 ? room.timelimit : 999) * 256 + 300;
    if (!moves.empty()) {
        // The level start runs the first step: it sees the first word.
        room.Play();
        if (theApp.state != ST_RUNNING) return Outcome(0, "the level does not start");
        Trace(0);
        size_t stuck = 0;
        for (size_t s = 1; s < limit && s < cap; s++) {
            // Kept to tell whether next got any further; a cell move that gains no cell for more
            // than 400 steps in a row is given up as stuck.
            size_t before = mi, beforeDone = done;
            uint16_t w = next(s);
            if (mi == before && done == beforeDone && mi < moves.size() && moves[mi].cells && done < moves[mi].cells) stuck++;
            else stuck = 0;
            if (stuck > 400) {
                CMobile* p = PlayerObject(moves[mi].player);
                std::cout << "move " << mi + 1 << " '" << moves[mi].text << "' is stuck at step " << s
                          << (p ? " " + CellText(p->cell) : std::string()) << "\n";
                return 1;
            }
            if (mi >= moves.size() && (room.gamestate & GS_PHASE) == 0 && s > words.size() + 1200) break;
            words.push_back(w);
            // The entry must be written before Step, which plays it. Step 0 was run by Play, so
            // words[s] and entry s stay the same step.
            Put(s, w);
            if (!Step(s)) return 1;
            uint32_t phase = room.gamestate & GS_PHASE;
            if (phase == GS_WON || phase == GS_SCORED || phase == GS_ENDED) {
                // Idle steps added so that the finished record does not stop on the very step that
                // ended the level.
                words.insert(words.end(), 32, 0);
                return Outcome(s, "ended");
            }
        }
        return Outcome(words.size(), mi < moves.size() ? "the moves did not finish" : "not won after the moves");
    }
    room.Play();
    if (theApp.state != ST_RUNNING) return Outcome(0, "the level does not start");
    Trace(0);
    for (size_t s = 1; s < limit; s++) {
        // The replay flag goes off when the entries are used up. The phase is looked at first,
        // since the level may have been won by then.
        if (!(room.runflags & RF_REPLAY)) {
            uint32_t phase = room.gamestate & GS_PHASE;
            if (phase == GS_WON || phase == GS_SCORED) return Outcome(s, "won");
            CMobile* p = PlayerObject(0);
            std::cout << "the record ran out at step " << s << (p ? " " + CellText(p->cell) : std::string())
                      << "\n";
            return Outcome(s, "not won");
        }
        if (!Step(s)) return 1;
        uint32_t phase = room.gamestate & GS_PHASE;
        if (phase == GS_WON || phase == GS_SCORED) return Outcome(s, "won");
        if (phase == GS_ENDED) return Outcome(s, "ended");
    }
    return Outcome(limit, "the step limit was reached");
}

// The running level as text: walls, free cells, takeable cells, objects by
// the first letter of their kind.
void ShowLevel() {
    unsigned w = 1, h = 1;
    // Finds the last column and row with a cell value above 1; only that part is printed, starting
    // at 1,1.
    for (uint32_t c = 0; c < 16384; c++)
        if (Edt[c] > 1) w = std::max(w, c % 128), h = std::max(h, c / 128);
    for (unsigned y = 1; y <= h; y++) {
        std::string row;
        for (unsigned x = 1; x <= w; x++) {
            uint16_t m = Mask[y * 128 + x];
            CMobile* o = ObjectIn(m);
            // 2016 has to be tested before the range from 1999 up, or takeable cells would be
            // shown as walls.
            char ch = m == 0 ? '.' : m == 2016 ? ':' : m >= 1999 ? '#' : '?';
            // Named kinds are tested before the collect flag, so a key shows as 'k' even if it can
            // be collected. An ice block shows its param as a digit.
            if (o && IsPlayer(*o)) ch = 'P';
            else if (o && o->actor == A_IceBlock) ch = char('0' + o->param);
            else if (o && o->actor == A_Key) ch = 'k';
            else if (o && o->actor == A_Boulder) ch = 'O';
            else if (o && (o->flags & MF_COLLECT)) ch = '*';
            else if (o) ch = 'o';
            row += ch;
        }
        std::cout << row << "\n";
    }
}

std::vector<std::string> FileLines(const std::string& path) {
    std::ifstream in(path);
    if (!in) Usage("cannot read " + path);
    std::vector<std::string> lines;
    for (std::string s; std::getline(in, s);) lines.push_back(s);
    return lines;
}

// The level file with its record block replaced.
void WriteRecord(const std::string& path, const std::vector<std::string>& record) {
    // The file is read completely before it is opened for writing, because opening it with trunc
    // empties it.
    std::vector<std::string> lines = FileLines(path), out;
    bool seen = false;
    for (const std::string& s : lines) {
        out.push_back(s);
        // Copying stops at the heading, so everything that followed it, comments included, is
        // replaced by the new record.
        if (Trim(s) == "record:") {
            seen = true;
            break;
        }
    }
    if (!seen) out.push_back("record:");
    out.insert(out.end(), record.begin(), record.end());
    std::ofstream f(path, std::ios::trunc);
    for (const std::string& s : out) f << s << "\n";
    if (!f) Usage("cannot write " + path);
}

Options ParseArgs(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; i++) {
        std::string a = argv[i];
        // Takes the next argument and moves i past it, so that the loop does not read the value as
        // an option or a level name.
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) Usage(a + " needs a value");
            return argv[++i];
        };
        uint32_t n;
        if (a == "--data") o.data = value();
        else if (a == "--number") o.number = ParseNumber(value(), n) ? int(n) : -1;
        else if (a == "--record") o.recordFile = value();
        else if (a == "--keys") o.keys = value();
        else if (a == "--moves") o.moves = value();
        else if (a == "--print") o.print = true;
        else if (a == "--write") o.write = true;
        else if (a == "--trace") o.trace = true;
        else if (a == "--show") o.show = true;
        else if (a == "--save") o.save = value();
        else if (a == "--hard") o.hard = true;
        else if (a == "--limit") o.limit = ParseNumber(value(), n) ? n : 0;
        else if (a[0] == '-' || !o.level.empty()) Usage("unknown argument " + a);
        else o.level = a;
    }
    if (o.level.empty()) Usage("no level file");
    if (o.number < 0) {
        size_t at = o.level.rfind("level");
        // The last "level" in the path counts, and atoi stops at the dot: "levels/level07.txt"
        // gives 7. Without that word the number is 0.
        o.number = at != std::string::npos ? atoi(o.level.c_str() + at + 5) : 0;
    }
    return o;
}

}  // namespace

int main(int argc, char** argv) {
    Options opt = ParseArgs(argc, argv);
    char cwd[4096];
    // Must be read before Session::Open changes the folder.
    if (!getcwd(cwd, sizeof cwd)) return 2;
    std::string path = opt.level[0] == '/' ? opt.level : std::string(cwd) + "/" + opt.level;
    LevelSource lv;
    try {
        lv = ReadLevel(path, unsigned(opt.number));
    } catch (const AssetError& e) {
        // A level still being made may lack its record: play it from moves.
        if (opt.moves.empty() || std::string(e.what()).find("record") == std::string::npos) {
            std::cerr << e.what() << "\n";
            return 2;
        }
        std::string tmpPath = "/tmp/levelplay-" + std::to_string(getpid()) + ".txt";
        // The level is copied with a record of one idle step added, so that ReadLevel accepts it
        // while the user's file stays unchanged.
        std::ofstream tmp(tmpPath);
        bool block = false;
        for (const std::string& s : FileLines(path)) {
            tmp << s << "\n";
            block |= Trim(s) == "record:";
        }
        tmp << (block ? "" : "record:\n") << "  1 -\n";
        // Closed first, so that the buffered text is on disk when ReadLevel opens the file.
        tmp.close();
        lv = ReadLevel(tmpPath, unsigned(opt.number));
        // Puts the user's path back in place of the temporary one.
        lv.file = path;
        remove(tmpPath.c_str());
    }
    // The source of the words in order of precedence: --record, then --keys, then the level's own
    // record. With --moves, Run starts the list afresh.
    std::vector<uint16_t> words;
    std::vector<Move> moves = ParseMoves(opt.moves);
    if (!opt.recordFile.empty()) words = ParseRecordLines(FileLines(opt.recordFile));
    else if (!opt.keys.empty()) {
        std::vector<std::string> lines;
        std::stringstream ss(opt.keys);
        for (std::string s; std::getline(ss, s, ';');) lines.push_back(s);
        words = ParseRecordLines(lines);
    } else if (moves.empty()) {
        // Unrolls the stored entries: in a two-player level the bytes 8, 8, 1 become eight words
        // of 0x0108.
        for (size_t i = 0; i + 1 < lv.record.size(); i += lv.twoPlayers ? 3 : 2)
            words.insert(words.end(), lv.record[i],
                         uint16_t(lv.record[i + 1] | (lv.twoPlayers ? lv.record[i + 2] << 8 : 0)));
    }
    Session session(opt);
    if (!opt.save.empty() && opt.save[0] != '/') opt.save = std::string(cwd) + "/" + opt.save;
    session.Open();
    if (!opt.save.empty()) {
        // The level file as the editor writes it; the solution flag makes it a replay.
        session.Load(lv);
        // Load leaves the record out, so it is copied here before Save writes the level.
        room.reclen = uint32_t(lv.record.size());
        memcpy(room.record, lv.record.data(), lv.record.size());
        room.hdrflags |= HF_SOLUTION;
        // Without a '/' rfind returns npos, and adding 1 wraps to 0, so a bare name is kept whole.
        // "levels/level07.txt" gives the title "level07".
        std::string title = opt.level.substr(opt.level.rfind('/') + 1);
        snprintf(room.title, sizeof room.title, "%s", title.substr(0, title.rfind('.')).c_str());
        snprintf(room.filename, sizeof room.filename, "%s", opt.save.c_str());
        int err = room.Save(true);
        std::cout << "saved " << opt.save << (err ? " failed, error " + std::to_string(err) : std::string()) << "\n";
        return err ? 1 : 0;
    }
    session.Load(lv);
    int result = session.Run(words, moves);
    if (opt.show) ShowLevel();
    // The second run gets no moves, so it plays the words in their packed form, and its result
    // replaces the first.
    if (!moves.empty() && result == 0) {
        // The record made from the moves must win on its own.
        std::cout << "replaying the record made: ";
        // The first run has used up the level; it must be loaded again to start from the
        // beginning.
        session.Load(lv);
        result = session.Run(words, {});
    }
    std::vector<std::string> record = RecordLines(words, opt.moves);
    if (opt.print)
        for (const std::string& s : record) std::cout << s << "\n";
    if (opt.write) {
        // Only a record that won may replace the one in the level file.
        if (result != 0) std::cerr << "levelplay: not won; the level file is left as it was\n";
        else WriteRecord(path, record);
    }
    return result;
}
