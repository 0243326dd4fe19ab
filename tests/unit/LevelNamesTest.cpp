// Level names: splitting a names block, the built-in set from the data
// library, and switching to level-set files and back.
#include <filesystem>
#include <fstream>
#include <vector>
#include "Library.h"
#include "ProgressFixture.h"

namespace {

const std::string LIBRARY = std::string(BUILD_DIR) + "/Data/Drovek.dat";
const std::string NAMES_SOURCE = std::string(FIXTURE_DIR) + "/../../assets/levelnames.txt";
const char BLANK[] = "      ";

// A names block of n levels: "0a1Level_k" headers with two texts each.
std::string NamesOf(unsigned n)
{
    std::string s;
    for (unsigned k = 0; k < n; k++)
        s += "0a1Level_" + std::to_string(k) + "\r\nText " + std::to_string(k) + "\r\nMore\r\n";
    return s;
}

// Loads level names from the data library in the build folder, for a player whose progress is
// written before the first load. theApp, cfg and MediaRef are globals, so TearDown puts the media
// entry back and closes the library.
class Sets : public Progress {
protected:
    uint32_t savedEntry = 0;

    void SetUp() override
    {
        Progress::SetUp();
        theApp.lib = fopen(LIBRARY.c_str(), "rb");
        ASSERT_NE(theApp.lib, nullptr) << LIBRARY;
        // The unscrambling works on a copy, and only the level-names entry goes back into
        // MediaRef. The step is skipped for a table that is already prepared.
        uint32_t table[MEDIA_COUNT];
        memcpy(table, MediaRef, sizeof table);
        if (!MediaRefPrepared()) UnscrambleMediaRef(table);
        savedEntry = MediaRef[MEDIA_LEVELNAMES];
        MediaRef[MEDIA_LEVELNAMES] = table[MEDIA_LEVELNAMES];
        // The name decides the folder of the progress file, here Ann/Progress.dat, so it is set
        // before Write.
        strcpy(cfg.name, "Ann");
        ASSERT_EQ(cfg.Write(), 0);
        ASSERT_TRUE(game.GetLevNames());
    }
    void TearDown() override
    {
        MediaRef[MEDIA_LEVELNAMES] = savedEntry;
        if (theApp.lib) fclose(theApp.lib);
        theApp.lib = nullptr;
        Progress::TearDown();
    }
    // A level-set file in the data folder.
    void SetFile(const std::string& name, int id, const std::string& names, unsigned entries = 3)
    {
        // File layout: 35 signature bytes and a zero at 0 to 35, a directory of 162 four-byte
        // entries at 36 to 683, the set id at 684 and the names block from 685 on. The tests below
        // cut and change files by these offsets.
        std::string s(AppName, 35);
        s += '\0';
        std::string dir(648, '\0');
        // Entry n is scrambled with its own index, so reading it back needs the same n.
        for (unsigned n = 0; n < entries; n++) Put32(dir, 4 * n, ScrambleSetEntry(5000 + n, n));
        s += dir;
        s += char(id);
        s += Block(names);
        WriteWholeFile(Data(name), s);
    }
    // The slot stays at SLOT_OPENING until GetLevNames has read the id in the file. After a
    // failure GetLevNames has to put back both fields set here.
    bool Open(const char* name)
    {
        strcpy(cfg.setfile, name);
        cfg.slot = SLOT_OPENING;
        return game.GetLevNames();
    }
};

}  // namespace

// A line starts a level when its first byte is '0' and the fourth byte counted from there is not
// '0', even if that byte belongs to the next line: in "0\n012" it is the '1', so the lone "0" is a
// level. A level takes nine table entries, a header and up to eight texts, so the third header is
// at 18.
TEST(SplitNames, LinesAndLevels)
{
    struct Case {
        const char* what;
        std::string block;
        unsigned levels;
        std::vector<std::pair<unsigned, const char*>> lines;  // table index, text
    };
    const Case cases[] = {
        {"one level", "0001Title\r\nText one\r\nText two", 1,
         {{0, "0001Title"}, {1, "Text one"}, {2, "Text two"}, {3, BLANK}, {9, BLANK}}},
        {"next levels", "Set:A\n0123B\n\n0ab1C_C\nx", 3,
         {{0, "Set:A"}, {9, "0123B"}, {10, ""}, {11, BLANK}, {18, "0ab1C_C"}, {19, "x"}}},
        {"not level starts", "0001A\n0000x\n1234y\n00a0\nx", 1,
         {{1, "0000x"}, {2, "1234y"}, {3, "00a0"}, {4, "x"}}},
        // Only the first and the fourth byte count, whatever lies between.
        {"short lines start levels", "0001A\n0\n012\n0abc\n0", 5,
         {{9, "0"}, {18, "012"}, {27, "0abc"}, {36, "0"}, {37, BLANK}}},
        {"nine texts keep eight", "0001A\n1\n2\n3\n4\n5\n6\n7\n8\n9\n0002B", 2,
         {{8, "8"}, {9, "0002B"}, {10, BLANK}}},
        {"control bytes end texts", std::string("0001A\tB\nab\x01" "cd\r\n", 15), 1,
         {{0, "0001A"}, {1, "ab"}, {2, BLANK}}},
        {"a control byte inside a header line", "0001A\n0\t23B", 2, {{1, BLANK}, {9, "0"}}},
        {"a first line is always a level", "hello", 1, {{0, "hello"}}},
        {"empty block", "", 0, {{0, BLANK}}},
    };
    for (const Case& c : cases) {
        std::vector<char> block(c.block.begin(), c.block.end());
        // The split looks three bytes past the start of a line. For a last line "0" the fourth
        // byte is the third of these zeros, which is not the digit '0', so the line becomes a
        // level.
        block.insert(block.end(), 3, '\0');
        const char* table[MAX_LEVELS * NAME_LINES];
        unsigned got = SplitLevelNames(block.data(), unsigned(c.block.size()), table, MAX_LEVELS, BLANK);
        EXPECT_EQ(got, c.levels) << c.what;
        for (const auto& [at, text] : c.lines) EXPECT_STREQ(table[at], text) << c.what << " line " << at;
        // Compares pointers, not text: entries past the last level must be the very BLANK passed
        // in. For the empty block the first row is left out here.
        for (unsigned i = (got ? got : 1) * NAME_LINES; i < MAX_LEVELS * NAME_LINES; i++)
            ASSERT_EQ(table[i], BLANK) << c.what;
    }
}

// The table has 162 rows. The result 163 tells the caller that there were too many levels, while
// the last row still holds level 161 with its own texts.
TEST(SplitNames, StopsAfterTheLastLevel)
{
    std::string s = NamesOf(163);
    std::vector<char> block(s.begin(), s.end());
    block.insert(block.end(), 3, '\0');
    const char* table[MAX_LEVELS * NAME_LINES];
    EXPECT_EQ(SplitLevelNames(block.data(), unsigned(s.size()), table, MAX_LEVELS, BLANK), MAX_LEVELS + 1);
    EXPECT_STREQ(table[161 * NAME_LINES], "0a1Level_161");
    EXPECT_STREQ(table[161 * NAME_LINES + 2], "More");
}

TEST_F(Sets, BuiltinNamesFromTheDataLibrary)
{
    EXPECT_EQ(num_levels, 108u);
    EXPECT_EQ(cfg.slot, 0u);
    EXPECT_EQ(cfg.setstream, nullptr);
    // The same lines as the source of the names block.
    std::ifstream in(NAMES_SOURCE);
    ASSERT_TRUE(in) << NAMES_SOURCE;
    std::string line;
    unsigned level = 0, k = 0;
    for (bool first = true; std::getline(in, line) && line[0] != '*'; first = false) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!first && line.size() >= 4 && line[0] == '0' && line[3] != '0') {
            level++;
            k = 0;
        } else if (!first) {
            k++;
        }
        // A ninth text would give k = 9, which is the header of the next level in LevNames.
        ASSERT_LT(k, NAME_LINES);
        EXPECT_EQ(LevNames[level * NAME_LINES + k], line) << level << ":" << k;
    }
    EXPECT_GE(level, 5u);
    // Past the last entry the lines stay blank (a full set has none past it).
    if (level < 107) {
        EXPECT_STREQ(LevNames[(level + 1) * NAME_LINES], BLANK);
        EXPECT_STREQ(LevNames[107 * NAME_LINES + 8], BLANK);
    }
    // The hall of fame of slot 0 was read and written back.
    std::string fame;
    ASSERT_TRUE(Unpack(Data("Mirlod.cfg"), fame));
    EXPECT_EQ(fame.size(), 4u + 3912u);
}

// Progress belongs to a slot: best[3] = 77 is stored for the built-in set and best[0] = 12 for set
// 7. A switch must bring back the values of its own slot and none of the other's.
TEST_F(Sets, SwitchToASetAndBack)
{
    cfg.best[3] = 77;
    cfg.state[3] = 2;
    ASSERT_EQ(cfg.Write(), 0);
    SetFile("Ice.mls", 7, NamesOf(9));
    ASSERT_TRUE(Open("Ice.mls"));
    EXPECT_EQ(cfg.slot, 7u);
    EXPECT_EQ(num_levels, 9u);
    ASSERT_NE(cfg.setstream, nullptr);
    EXPECT_STREQ(LevNames[0], "0a1Level_0");
    EXPECT_STREQ(LevNames[8 * NAME_LINES + 1], "Text 8");
    EXPECT_STREQ(LevNames[9 * NAME_LINES], BLANK);
    EXPECT_EQ(cfg.best[3], 0u);        // the set's own record: never written yet
    EXPECT_NE(ReadWholeFile(Data("Error.txt")).find("] 7\r\n"), std::string::npos);
    std::string fame;
    ASSERT_TRUE(Unpack(Data("Mirlod.cfg"), fame));
    // The record of a slot starts at 4 + slot * 3912, so a file ending with slot 7 has 31300
    // bytes.
    EXPECT_EQ(fame.size(), 7 * 3912u + 4 + 3912);

    // The set's levels are read from the open stream.
    uint8_t entry[4];
    ASSERT_EQ(fseek(cfg.setstream, 36 + 4, SEEK_SET), 0);
    ASSERT_EQ(fread(entry, 1, 4, cfg.setstream), 4u);
    EXPECT_EQ(UnscrambleSetEntry(Le32(std::string((char*)entry, 4), 0), 1), 5001u);

    cfg.best[0] = 12;
    ASSERT_EQ(cfg.Write(), 0);
    cfg.slot = 0;
    ASSERT_TRUE(game.GetLevNames());
    EXPECT_EQ(cfg.setstream, nullptr);
    EXPECT_EQ(num_levels, 108u);
    EXPECT_EQ(cfg.best[3], 77u);
    EXPECT_EQ(cfg.best[0], 0u);
    EXPECT_EQ(cfg.solved, 1u);

    ASSERT_TRUE(Open("Ice.mls"));
    EXPECT_EQ(cfg.best[0], 12u);
    EXPECT_EQ(cfg.best[3], 0u);
}

TEST_F(Sets, SwitchBetweenSets)
{
    SetFile("A.mls", 3, NamesOf(7));
    SetFile("B.mls", 4, NamesOf(162));
    ASSERT_TRUE(Open("A.mls"));
    FILE* first = cfg.setstream;
    ASSERT_TRUE(Open("B.mls"));
    EXPECT_NE(cfg.setstream, nullptr);
    EXPECT_EQ(cfg.slot, 4u);
    EXPECT_EQ(num_levels, 162u);
    EXPECT_STREQ(LevNames[161 * NAME_LINES], "0a1Level_161");
    (void)first;  // closed by the switch; ASan would report a double close
}

TEST_F(Sets, FailedSwitchKeepsTheSetInUse)
{
    SetFile("Good.mls", 9, NamesOf(8));
    ASSERT_TRUE(Open("Good.mls"));
    FILE* stream = cfg.setstream;
    const char* first = LevNames[0];

    std::string sig = ReadWholeFile(Data("Good.mls"));
    sig[0] = 'x';
    WriteWholeFile(Data("BadSig.mls"), sig);
    WriteWholeFile(Data("Short.mls"), ReadWholeFile(Data("Good.mls")).substr(0, 600));
    std::string sum = ReadWholeFile(Data("Good.mls"));
    // Offset 685 is the first byte of the names block; signature, directory and id stay as they
    // were.
    sum[685] ^= 1;
    WriteWholeFile(Data("BadSum.mls"), sum);
    SetFile("IdZero.mls", 0, NamesOf(8));
    SetFile("TooMany.mls", 11, NamesOf(163));
    SetFile("Empty.mls", 12, "");
    WriteWholeFile(Data("NoNames.mls"), ReadWholeFile(Data("Good.mls")).substr(0, 685));
    // On Linux a folder can be opened for reading and fails only at the first read, so a
    // successful open proves nothing yet.
    mkdir(Data("Folder.mls").c_str(), 0750);

    for (const char* name : {"Missing.mls", "BadSig.mls", "Short.mls", "BadSum.mls", "IdZero.mls",
                             "TooMany.mls", "Empty.mls", "NoNames.mls", "Folder.mls", ""}) {
        EXPECT_FALSE(Open(name)) << name;
        EXPECT_EQ(cfg.setstream, stream) << name;
        // Open has already overwritten the slot and the file name, so both must be restored here.
        EXPECT_EQ(cfg.slot, 9u) << name;
        EXPECT_STREQ(cfg.setfile, "Good.mls") << name;
        EXPECT_EQ(num_levels, 8u) << name;
        EXPECT_EQ(LevNames[0], first) << name;
        EXPECT_STREQ(LevNames[7 * NAME_LINES + 1], "Text 7") << name;
    }
    EXPECT_EQ(fseek(stream, 0, SEEK_SET), 0);  // still open
}

// The same file name and id serve twice, with 1 and then 6 levels, so the second Open has to read
// the file anew.
TEST_F(Sets, SmallSetsAreServed)
{
    for (unsigned n : {1u, 6u}) {
        SetFile("Small.mls", 10, NamesOf(n));
        ASSERT_TRUE(Open("Small.mls")) << n;
        EXPECT_EQ(num_levels, n);
        EXPECT_EQ(cfg.slot, 10u);
        EXPECT_EQ(cfg.rank, 0u);
        EXPECT_STREQ(LevNames[(n - 1) * NAME_LINES + 1], ("Text " + std::to_string(n - 1)).c_str());
    }
}

// After Read the progress in memory belongs to slot 0 while the names are still those of set 9. If
// the failed switch went back to 9, the next Write would put the built-in progress over set 9's
// record and best[1] would no longer be 5.
TEST_F(Sets, FailedSwitchReturnsToTheSlotInMemory)
{
    SetFile("Good.mls", 9, NamesOf(8));
    ASSERT_TRUE(Open("Good.mls"));
    cfg.best[1] = 5;
    ASSERT_EQ(cfg.Write(), 0);
    // The level map goes back to the built-in progress without switching names.
    cfg.slot = 0;
    ASSERT_EQ(cfg.Read(), 0);
    EXPECT_FALSE(Open("Missing.mls"));
    EXPECT_EQ(cfg.slot, 0u);
    ASSERT_EQ(cfg.Write(), 0);   // the built-in record, not set 9's
    cfg.slot = 9;
    ASSERT_EQ(cfg.Read(), 0);
    EXPECT_EQ(cfg.best[1], 5u);
}

TEST_F(Sets, UnreadableRecordOfTheNewSetNeverTakesTheOldProgress)
{
    cfg.best[3] = 77;
    cfg.state[3] = 2;
    ASSERT_EQ(cfg.Write(), 0);
    std::string file;
    ASSERT_TRUE(Unpack(Data("Ann/Progress.dat"), file));
    // Keeps 16 leading bytes, seven whole records of 1748 bytes and the first 100 bytes of record
    // 7, 12352 bytes in all.
    file.resize(7 * 1748 + 16 + 100, '\0');    // set 7's record cut short
    Pack(Data("Ann/Progress.dat"), file);
    SetFile("Ice.mls", 7, NamesOf(9));
    ASSERT_TRUE(Open("Ice.mls"));
    EXPECT_EQ(cfg.slot, 7u);
    EXPECT_EQ(cfg.best[3], 0u);                 // not the built-in set's 77
    EXPECT_EQ(cfg.solved, 0u);
    EXPECT_FALSE(ReadWholeFile(Data("Ann/Progress.dat.damaged")).empty());
    EXPECT_EQ(theApp.coremode, 1000u);          // the player is told
    theApp.coremode = 0;
    ASSERT_EQ(cfg.Write(), 0);                  // set 7's slot gets set 7's progress
    ASSERT_EQ(cfg.Read(), 0);
    EXPECT_EQ(cfg.best[3], 0u);
    cfg.slot = 0;
    ASSERT_TRUE(game.GetLevNames());
    EXPECT_EQ(cfg.best[3], 77u);                // the built-in record is untouched
}

// A request for slot 0 that fails on its media entry must leave set 9 in use, with its slot, level
// count and stream.
TEST_F(Sets, BuiltinSetNeedsItsNames)
{
    SetFile("Good.mls", 9, NamesOf(8));
    ASSERT_TRUE(Open("Good.mls"));
    uint32_t entry = MediaRef[MEDIA_LEVELNAMES];
    for (uint32_t bad : {0u, entry | MEDIA_SECOND, entry + 1}) {
        MediaRef[MEDIA_LEVELNAMES] = bad;
        cfg.slot = 0;
        EXPECT_FALSE(game.GetLevNames()) << bad;
        EXPECT_EQ(cfg.slot, 9u);
        EXPECT_EQ(num_levels, 8u);
        EXPECT_NE(cfg.setstream, nullptr);
    }
}
