// The player file: layout, slots, round trips, damaged files and folder names.
#include <unistd.h>
#include "ProgressFixture.h"

namespace {

// The common part takes 269 bytes: a 4-byte magic, 9 option bytes and a 256-byte block.
constexpr size_t RECORD0 = 269;
// A record begins with one rank byte, three 4-byte counts and one bonus byte, 14 in total.
constexpr size_t BEST = 14;        // offsets inside a record
// The 162 best scores of 4 bytes take 648 bytes. The 162 states after them take another 648, which
// makes a record 14 + 648 + 648 = 1310 bytes long.
constexpr size_t STATES = 14 + 648;

// Fixture for a player named Ann. The tests work on the shared cfg, game and room, write a file,
// change its unpacked content and pack it again, so the checksum stays valid while a chosen byte
// is wrong.
class Player : public Progress {
protected:
    void SetUp() override
    {
        Progress::SetUp();
        // Set after the base set-up, so that nothing done there to cfg can replace the name.
        strcpy(cfg.name, "Ann");
    }
    std::string File() { return Data("Ann/Progress.dat"); }
    // The packed content of Ann's file.
    std::string Content()
    {
        std::string s;
        // EXPECT is used because ASSERT cannot return from a function that gives back a value; on
        // failure the string is returned as it stands.
        EXPECT_TRUE(Unpack(File(), s));
        return s;
    }
    // Some progress: levels 0-3 solved, 1 and 3 perfect.
    void Sample()
    {
        cfg.option[0] = 1;
        cfg.option[3] = 5;
        cfg.hard = 1;
        cfg.bonus = 1;
        cfg.rank = 4;
        for (int i = 0; i < 4; i++) {
            // Scores are 100, 200, 300 and 400; with the 7 at index 161 they add up to the 1007 in
            // total. A perfect level also counts as solved, hence 4 solved and 2 perfect.
            cfg.best[i] = 100u * (i + 1);
            cfg.state[i] = i % 2 ? 3 : 2;
        }
        cfg.best[161] = 7;
        // State 1 counts as neither solved nor perfect, so the counts leave it out.
        cfg.state[4] = 1;
        cfg.total = 1007;
        cfg.solved = 4;
        cfg.perfect = 2;
    }
};

}  // namespace

TEST_F(Player, NewPlayerGetsFolderAndOneRecord)
{
    EXPECT_EQ(cfg.Write(), 0);
    std::string s = Content();
    ASSERT_EQ(s.size(), 269u + 1310u);
    EXPECT_EQ(Le32(s, 0), 64748u);
    EXPECT_EQ(s.substr(4, 9), std::string("\0\0\0\0\0\0\0\0\0", 9));
    EXPECT_EQ(s.substr(13, 256), std::string(256, '\0'));
}

TEST_F(Player, LayoutOfCommonPartAndRecord)
{
    Sample();
    room.runflags = RF_PANEL | RF_PANELLEFT;
    ASSERT_EQ(cfg.Write(), 0);
    std::string s = Content();
    // The bytes from offset 4 are options 0 to 3, two zeros, hard at offset 10, another zero, and
    // the side panel mode at offset 12, which is 2 for RF_PANEL with RF_PANELLEFT.
    EXPECT_EQ(s.substr(4, 9), std::string("\1\0\0\5\0\0\1\0\2", 9));
    EXPECT_EQ(s[RECORD0], 4);
    EXPECT_EQ(Le32(s, RECORD0 + 1), 1007u);
    EXPECT_EQ(Le32(s, RECORD0 + 5), 4u);
    EXPECT_EQ(Le32(s, RECORD0 + 9), 2u);
    EXPECT_EQ(s[RECORD0 + 13], 1);
    EXPECT_EQ(Le32(s, RECORD0 + BEST + 4 * 2), 300u);
    EXPECT_EQ(Le32(s, RECORD0 + BEST + 4 * 161), 7u);
    EXPECT_EQ(Le32(s, RECORD0 + STATES + 4 * 3), 3u);
    EXPECT_EQ(Le32(s, RECORD0 + STATES + 4 * 4), 1u);
}

TEST_F(Player, RoundTripRecountsAndRanks)
{
    Sample();
    cfg.total = cfg.solved = cfg.perfect = 999;  // stored, but recounted on reading
    room.runflags = RF_PANEL;
    ASSERT_EQ(cfg.Write(), 0);
    CConfig written = cfg;
    // cfg is emptied and the panel flags are changed before reading, so that matching values can
    // only come from the file.
    cfg = CConfig();
    strcpy(cfg.name, "Ann");
    room.runflags = RF_PANELLEFT;
    ASSERT_EQ(cfg.Read(), 0);
    EXPECT_EQ(memcmp(cfg.option, written.option, sizeof cfg.option), 0);
    EXPECT_EQ(cfg.hard, 1u);
    EXPECT_EQ(cfg.bonus, 1u);
    EXPECT_EQ(memcmp(cfg.best, written.best, sizeof cfg.best), 0);
    EXPECT_EQ(memcmp(cfg.state, written.state, sizeof cfg.state), 0);
    EXPECT_EQ(cfg.total, 1007u);
    EXPECT_EQ(cfg.solved, 4u);
    EXPECT_EQ(cfg.perfect, 2u);
    // The stored rank was 4, but reading works it out anew: 6 x 5 / 108 is 0 in whole numbers.
    EXPECT_EQ(cfg.rank, (4u + 2u) * 5 / 108);
    EXPECT_EQ(room.runflags, uint32_t(RF_PANEL));
    EXPECT_STREQ(room.author, "Ann");
}

// The rank is (solved + perfect) x 5 / levels, rounded down and limited to 10. For 20 levels and
// 162 perfect states the formula alone would give 324 x 5 / 20 = 81.
TEST_F(Player, RanksFromCounts)
{
    struct Case { uint32_t levels; unsigned solved, perfect; uint32_t rank; };
    const Case cases[] = {
        {108, 30, 14, 2},     // 44 x 5 / 108
        {108, 108, 108, 10},  // all perfect
        {108, 0, 0, 0},
        {20, 162, 162, 10},   // states beyond the set never lift the rank past 10
        {0, 10, 10, 0},       // no levels: no division
    };
    for (const Case& c : cases) {
        cfg = CConfig();
        strcpy(cfg.name, "Ann");
        // The first states are perfect and the rest merely solved, so a case must not have more
        // perfect than solved levels.
        for (unsigned i = 0; i < c.solved; i++) cfg.state[i] = i < c.perfect ? 3 : 2;
        ASSERT_EQ(cfg.Write(), 0);
        // The level count is set before Read, since that is where the rank is worked out.
        num_levels = c.levels;
        ASSERT_EQ(cfg.Read(), 0);
        EXPECT_EQ(cfg.rank, c.rank) << c.levels << " " << c.solved << " " << c.perfect;
        EXPECT_EQ(cfg.solved, c.solved);
        EXPECT_EQ(cfg.perfect, c.perfect);
    }
}

TEST_F(Player, ByteValuesAreKeptInRange)
{
    // A null field means that the byte belongs to an option, whose index is the offset less 4:
    // offset 7 is option 3. Otherwise field names the member of cfg to compare.
    struct Case { size_t at; uint8_t byte; uint32_t CConfig::*field; uint32_t want; };
    const Case cases[] = {
        {4, 3, nullptr, 1},              // option 0 keeps its low bit
        {7, 9, nullptr, 3},              // option 3 above 6 reads as 3
        {7, 6, nullptr, 6},
        {10, 2, &CConfig::hard, 0},
        {10, 3, &CConfig::hard, 1},
        {RECORD0 + 13, 3, &CConfig::bonus, 1},
    };
    for (const Case& c : cases) {
        cfg = CConfig();
        strcpy(cfg.name, "Ann");
        ASSERT_EQ(cfg.Write(), 0);
        std::string s = Content();
        s[c.at] = char(c.byte);
        Pack(File(), s);
        ASSERT_EQ(cfg.Read(), 0);
        uint32_t got = c.field ? cfg.*c.field : cfg.option[c.at - 4];
        EXPECT_EQ(got, c.want) << "byte at " << c.at;
    }
}

TEST_F(Player, StoredRankCountsInTheOverallBest)
{
    cfg.best[0] = 50;
    cfg.rank = 3;
    ASSERT_EQ(cfg.Write(), 0);
    ASSERT_EQ(cfg.Read(), 0);
    // The overall score adds 800 for each stored rank, 50 + 2400 = 2450 here. It uses the rank
    // byte from the file, not the recounted rank, which is 0.
    EXPECT_EQ(game.overallbest, 50u + 800u * 3);
    EXPECT_STREQ(game.overall, "Ann");
    EXPECT_EQ(cfg.rank, 0u);  // recounted: nothing solved

    std::string f = Content();
    f[RECORD0] = 11;              // not a rank: counts as 0
    Pack(File(), f);
    // Reading only raises the hall of fame, so the 2450 from before has to be cleared for the
    // lower 50 to show.
    game = CGameInfo();
    ASSERT_EQ(cfg.Read(), 0);
    EXPECT_EQ(game.overallbest, 50u);
}

TEST_F(Player, SidePanelModes)
{
    // Pairs of stored mode and resulting flags; an unknown mode such as 7 reads as the plain
    // panel.
    const uint32_t modes[][2] = {{0, 0}, {1, RF_PANEL}, {2, RF_PANEL | RF_PANELLEFT}, {7, RF_PANEL}};
    for (const auto& m : modes) {
        ASSERT_EQ(cfg.Write(), 0);
        std::string s = Content();
        s[12] = char(m[0]);
        Pack(File(), s);
        // Both panel flags start out set, which proves that reading clears them as well as setting
        // them; RF_EDITOR is not part of the file and must survive.
        room.runflags = RF_PANEL | RF_PANELLEFT | RF_EDITOR;
        ASSERT_EQ(cfg.Read(), 0);
        EXPECT_EQ(room.runflags, m[1] | RF_EDITOR) << m[0];
    }
}

TEST_F(Player, OldMagicIsAccepted)
{
    ASSERT_EQ(cfg.Write(), 0);
    std::string s = Content();
    Put32(s, 0, 64744);
    Pack(File(), s);
    EXPECT_EQ(cfg.Read(), 0);
}

TEST_F(Player, AStateOutsideZeroToThreeReadsLocked)
{
    cfg.state[7] = 3;
    cfg.state[8] = 2;
    ASSERT_EQ(cfg.Write(), 0);
    std::string s = Content();
    Put32(s, RECORD0 + STATES + 4 * 8, 77);
    Pack(File(), s);
    ASSERT_EQ(cfg.Read(), 0);
    EXPECT_EQ(cfg.state[8], 0u);
    EXPECT_EQ(cfg.state[7], 3u);
    // The replaced state 8 is not counted as solved, because the counts are made after the check.
    EXPECT_EQ(cfg.solved, 1u);
}

TEST_F(Player, SlotsLieApartAndStayPut)
{
    Sample();
    ASSERT_EQ(cfg.Write(), 0);
    cfg.slot = 2;
    cfg.best[0] = 4242;
    ASSERT_EQ(cfg.Write(), 0);
    std::string s = Content();
    ASSERT_EQ(s.size(), 3512u + 1310u);
    // Writing slot 2 into a file that ends after slot 0 fills the gap with zeros: 3512 - 269 -
    // 1310 = 1933 bytes.
    EXPECT_EQ(s.substr(RECORD0 + 1310, 3512 - RECORD0 - 1310), std::string(3512 - RECORD0 - 1310, '\0'));
    EXPECT_EQ(Le32(s, 3512 + BEST), 4242u);
    EXPECT_EQ(Le32(s, RECORD0 + BEST), 100u);  // slot 0 untouched

    // Slot 1 lies in the gap: all zeros, a real (empty) record.
    cfg.slot = 1;
    ASSERT_EQ(cfg.Read(), 0);
    EXPECT_EQ(cfg.best[0], 0u);
    EXPECT_EQ(cfg.state[0], 0u);
    EXPECT_EQ(cfg.rank, 0u);
    EXPECT_EQ(cfg.bonus, 0u);

    // Slot 3 was never written: the progress resets.
    Sample();
    cfg.slot = 3;
    ASSERT_EQ(cfg.Read(), 0);
    EXPECT_EQ(cfg.best[0], 0u);
    EXPECT_EQ(cfg.best[161], 0u);
    EXPECT_EQ(cfg.state[1], 0u);
    EXPECT_EQ(cfg.total + cfg.solved + cfg.perfect + cfg.rank + cfg.bonus, 0u);
    EXPECT_EQ(cfg.hard, 1u);  // the common part is still read

    cfg.slot = 0;
    ASSERT_EQ(cfg.Read(), 0);
    EXPECT_EQ(cfg.best[0], 100u);
    cfg.slot = 2;
    ASSERT_EQ(cfg.Read(), 0);
    EXPECT_EQ(cfg.best[0], 4242u);
}

TEST_F(Player, DamagedFilesGiveErrorsEmptyProgressAndAreKeptAside)
{
    ASSERT_EQ(cfg.Write(), 0);
    const std::string good = Content();
    // Two forms are damaged here: raw is the file as stored, for faults in the packing, and good
    // is its unpacked content, for faults in the layout.
    const std::string raw = ReadWholeFile(File());
    std::string badsum = raw;
    badsum[36] ^= 1;
    std::string huge = raw;
    Put32(huge, 40, 2500001);
    std::string badmagic = good;
    // One above the current magic, and so neither of the two accepted values.
    Put32(badmagic, 0, 64749);
    // With packed set, bytes is content still to be packed; otherwise it is the file itself, and
    // an empty string means that no file is made.
    struct Case { const char* what; std::string bytes; bool packed; uint32_t slot; int err; };
    const Case cases[] = {
        {"no file", "", false, 0, 282},
        {"signature", "X" + raw.substr(1), false, 0, 286},
        {"checksum", badsum, false, 0, 286},
        {"declared length", huge, false, 0, 284},
        {"three bytes", good.substr(0, 3), true, 0, 284},
        {"magic", badmagic, true, 0, 287},
        {"common part cut", good.substr(0, 200), true, 0, 284},
        {"common part only", good.substr(0, 269), true, 0, 284},
        {"record cut", good.substr(0, 1000), true, 0, 284},
        {"slot 1 record cut", good + std::string(300, '\0'), true, 1, 284},
        {"slot 999", good, true, 999, 284},
    };
    const std::string aside = File() + ".damaged";
    for (const Case& c : cases) {
        // Both files go first, so that a copy left by the previous case cannot pass for this
        // one's.
        remove(File().c_str());
        remove(aside.c_str());
        if (c.packed) Pack(File(), c.bytes);
        else if (!c.bytes.empty()) WriteWholeFile(File(), c.bytes);
        const std::string bytes = ReadWholeFile(File());
        cfg.slot = c.slot;
        cfg.best[5] = 55;
        cfg.state[5] = 2;
        cfg.solved = 1;
        cfg.option[3] = 4;
        room.runflags = RF_PANEL;
        theApp.coremode = 0;
        EXPECT_EQ(cfg.Read(), c.err) << c.what;
        // The progress in memory was another's: it is never kept as this one's.
        EXPECT_EQ(cfg.best[5], 0u) << c.what;
        EXPECT_EQ(cfg.state[5], 0u) << c.what;
        EXPECT_EQ(cfg.solved, 0u) << c.what;
        // Options and panel flags keep their values from before the failed call, also where the
        // common part of the file is whole and just the record is cut. Only the progress is
        // emptied.
        EXPECT_EQ(cfg.option[3], 4u) << c.what;
        EXPECT_EQ(room.runflags, uint32_t(RF_PANEL)) << c.what;
        // A damaged file is kept aside, never left to be overwritten.
        // Only the slot's record cut: copied, the other slots stay in use.
        bool damaged = c.err != 282 && c.slot != 999;
        // The expectation depends on the words "record cut" in the case's label, so renaming a
        // case changes what is checked. A file with a cut record is copied aside and stays in
        // place; other damaged files are moved away.
        bool copied = std::string(c.what).find("record cut") != std::string::npos;
        // A missing file reads as an empty string, which is how these two checks tell that nothing
        // was kept aside or that the file is gone.
        EXPECT_EQ(ReadWholeFile(aside), damaged ? bytes : "") << c.what;
        EXPECT_EQ(theApp.coremode, damaged ? 1000u : 0u) << c.what;   // the log shows why
        EXPECT_EQ(ReadWholeFile(File()), damaged && !copied ? "" : bytes) << c.what;
    }
}

TEST_F(Player, FolderErrors)
{
    cfg.name[0] = 0;
    EXPECT_EQ(cfg.Read(), 283);
    EXPECT_EQ(cfg.Write(), 283);
    strcpy(cfg.name, "Bob");
    EXPECT_EQ(cfg.Read(), 283);  // reading never creates the folder
    WriteWholeFile(Data("Cid"), "a file, not a folder");
    strcpy(cfg.name, "Cid");
    EXPECT_EQ(cfg.Write(), 283);
    // rmdir removes only an empty folder, so the file Cid has to go first. Its success also shows
    // that the failed calls above left nothing behind.
    remove(Data("Cid").c_str());
    ASSERT_EQ(rmdir(tmp.file("Data").c_str()), 0);
    strcpy(cfg.name, "Ann");
    EXPECT_EQ(cfg.Write(), 283);  // no data folder: it is not made here
}

TEST_F(Player, WriteErrorsKeepTheOldFile)
{
    ASSERT_EQ(cfg.Write(), 0);
    const std::string before = ReadWholeFile(File());
    cfg.best[0] = 9;
    cfg.slot = 999;               // a set still being opened has no record
    EXPECT_EQ(cfg.Write(), 288);
    cfg.slot = 0;
    // Entry 112 holds the file's name; it is taken away for one write and put back before the next
    // check.
    StrTable[112] = nullptr;
    EXPECT_EQ(cfg.Write(), 288);
    StrTable[112] = "Progress.dat";
    chmod(Data("Ann").c_str(), 0500);   // the new file cannot be made
    // Root may write to a folder whatever its mode, so this check would fail under that user.
    if (geteuid() != 0) {
        EXPECT_EQ(cfg.Write(), 288);
    }
    // The write permission is given back before the test ends, since without it the folder's
    // content could not be removed.
    chmod(Data("Ann").c_str(), 0750);
    EXPECT_EQ(ReadWholeFile(File()), before);
}

// Writing normally keeps the other slots of the old file. One that cannot be unpacked does not
// stop the write; a new file takes its place.
TEST_F(Player, UnreadableOldFileIsReplaced)
{
    mkdir(Data("Ann").c_str(), 0750);
    WriteWholeFile(File(), "rubbish");
    cfg.best[2] = 12;
    ASSERT_EQ(cfg.Write(), 0);
    // Cleared in memory, so the 12 must come from the new file.
    cfg.best[2] = 0;
    ASSERT_EQ(cfg.Read(), 0);
    EXPECT_EQ(cfg.best[2], 12u);
}

// Path separators, wildcards, control characters and the like each become one underscore. Dots are
// replaced only when they are the whole name: ".." turns into "__", but "../up" into ".._up". The
// cleaned name is also stored back in cfg.name.
TEST_F(Player, NamesBecomeOneSafeFolder)
{
    struct Case { const char* name; const char* folder; };
    const Case cases[] = {
        {"Ann", "Ann"},
        {"../up", ".._up"},
        {"..", "__"},
        {".", "_"},
        {"a/b\\c:d", "a_b_c_d"},
        {"x*?\"<>|y", "x______y"},
        {"tab\there", "tab_here"},
        {"Mary Ann", "Mary Ann"},
    };
    for (const Case& c : cases) {
        strcpy(cfg.name, c.name);
        ASSERT_EQ(cfg.Write(), 0) << c.name;
        EXPECT_STREQ(cfg.name, c.folder);
        struct stat st;
        EXPECT_EQ(stat(Data(std::string(c.folder) + "/Progress.dat").c_str(), &st), 0) << c.name;
        EXPECT_EQ(cfg.Read(), 0) << c.name;
    }
    struct stat st;
    // Neither "../up" nor ".." may have created anything beside the data folder.
    EXPECT_NE(stat(tmp.file("up").c_str(), &st), 0);
    EXPECT_NE(stat(tmp.file("Progress.dat").c_str(), &st), 0);
    char full[PLAYER_NAME_SIZE];
    memset(full, 'z', sizeof full);   // no terminator: cut to 19 characters
    memcpy(cfg.name, full, sizeof full);
    ASSERT_EQ(cfg.Write(), 0);
    EXPECT_EQ(strlen(cfg.name), 19u);
}

TEST_F(Player, NewResetsProgressOnly)
{
    Sample();
    cfg.slot = 4;
    strcpy(cfg.setfile, "Ice.mls");
    room.runflags = RF_PANEL | RF_PANELLEFT | RF_EDITOR;
    cfg.New();
    // Options 2 and 3 start at 1 and 2, not 0. Slot, rank, player name and set file keep their
    // values, and of the run flags the two panel bits are cleared.
    const uint32_t options[4] = {0, 0, 1, 2};
    EXPECT_EQ(memcmp(cfg.option, options, sizeof options), 0);
    EXPECT_EQ(cfg.hard + cfg.total + cfg.bonus + cfg.solved + cfg.perfect, 0u);
    EXPECT_EQ(cfg.best[0] + cfg.best[161] + cfg.state[1] + cfg.state[4], 0u);
    EXPECT_EQ(cfg.slot, 4u);
    EXPECT_EQ(cfg.rank, 4u);
    EXPECT_STREQ(cfg.name, "Ann");
    EXPECT_STREQ(cfg.setfile, "Ice.mls");
    EXPECT_EQ(room.runflags, uint32_t(RF_EDITOR));
}

TEST_F(Player, ReadingRaisesTheHallOfFame)
{
    // The hall of fame is read first, so the values set next belong to the current slot and Read
    // of the player file finds them on disk or in memory.
    game.Read();
    game.best[4] = 900;
    strcpy(game.holder[4], "Zed");
    game.best[5] = 100;
    strcpy(game.holder[5], "Zed");
    game.overallbest = 10000;
    ASSERT_EQ(game.Write(), 0);
    cfg.best[4] = 800;
    cfg.best[5] = 300;
    ASSERT_EQ(cfg.Write(), 0);
    ASSERT_EQ(cfg.Read(), 0);
    EXPECT_EQ(game.best[4], 900u);
    EXPECT_STREQ(game.holder[4], "Zed");
    EXPECT_EQ(game.best[5], 300u);
    EXPECT_STREQ(game.holder[5], "Ann");
    // Ann's scores add up to 1100, below the 10000 already there, so the overall entry keeps its
    // holder although level 5 changes hands.
    EXPECT_EQ(game.overallbest, 10000u);
    EXPECT_STREQ(game.overall, "Nobody");
    // Only in memory until the hall of fame is written.
    CGameInfo raised = game;
    game.Read();
    EXPECT_EQ(game.best[5], 100u);
    game = raised;
    ASSERT_EQ(game.Write(), 0);
    game.Read();
    EXPECT_EQ(game.best[5], 300u);
}

TEST_F(Player, AnotherSetsHallOfFameIsNotRaised)
{
    cfg.slot = 6;
    game.Read();
    game.best[1] = 5;             // set 6's hall of fame in memory
    cfg.slot = 0;
    cfg.best[1] = 40;
    ASSERT_EQ(cfg.Write(), 0);
    ASSERT_EQ(cfg.Read(), 0);     // reads slot 0's hall of fame before raising it
    EXPECT_EQ(game.best[1], 40u);
    ASSERT_EQ(game.Write(), 0);
    cfg.slot = 6;
    game.Read();
    // The 5 set above was in memory only and is lost when slot 0's table is loaded, so set 6 reads
    // as 0.
    EXPECT_EQ(game.best[1], 0u);  // set 6's record never got slot 0's score
}
