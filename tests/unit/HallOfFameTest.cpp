// The hall of fame "Mirlod.cfg": default, round trips, slots and damage.
#include "ProgressFixture.h"

namespace {

// One slot takes 162 names of 20 bytes, the overall name of 20, 162 scores of 4 and the overall
// score of 4: 3240 + 20 + 648 + 4 = 3912.
constexpr size_t RECORD = 3912;
constexpr size_t BEST = 162 * 20 + 20;   // offset of the scores in a record

// Helpers for looking at the file and the memory side by side. The unpacked file is a 4-byte
// number holding the record size, then the records in slot order, so slot n starts at 4 + n *
// 3912.
class Fame : public Progress {
protected:
    std::string File() { return Data("Mirlod.cfg"); }
    std::string Content()
    {
        std::string s;
        EXPECT_TRUE(Unpack(File(), s));
        return s;
    }
    void ExpectDefault(const char* what)
    {
        // The first, a middle and the last of the 162 entries.
        for (int i : {0, 77, 161}) {
            EXPECT_STREQ(game.holder[i], "Nobody") << what;
            EXPECT_EQ(game.best[i], 0u) << what;
        }
        EXPECT_STREQ(game.overall, "Nobody") << what;
        EXPECT_EQ(game.overallbest, 0u) << what;
    }
    // A hand-made hall of fame for the current slot (read first, so the
    // hall of fame in memory belongs to that slot).
    void Sample(bool read = true)
    {
        if (read) game.Read();
        for (int i = 0; i < 162; i++) {
            // Each entry gets its own name and score, "P0" with 1000 up to "P161" with 1161, so a
            // shifted offset shows up.
            snprintf(game.holder[i], sizeof game.holder[i], "P%d", i);
            game.best[i] = 1000u + i;
        }
        strcpy(game.overall, "Top");
        game.overallbest = 123456;
    }
};

}  // namespace

TEST_F(Fame, FirstRunWritesTheDefault)
{
    game.Read();
    ExpectDefault("first run");
    std::string s = Content();
    ASSERT_EQ(s.size(), 4 + RECORD);
    EXPECT_EQ(Le32(s, 0), 3912u);
    // The explicit length keeps the zeros, which a plain C string would drop. A name is padded
    // with zeros to its full 20 bytes.
    EXPECT_EQ(s.substr(4, 20), std::string("Nobody\0\0\0\0\0\0\0\0\0\0\0\0\0\0", 20));
    EXPECT_EQ(s.substr(4 + 161 * 20, 20), s.substr(4, 20));
}

TEST_F(Fame, LongDefaultHolderIsCut)
{
    // The name has 25 characters, but only 19 fit beside the terminator.
    StrTable[142] = "Somebody with a long name";
    game.Read();
    EXPECT_STREQ(game.holder[3], "Somebody with a lon");
    EXPECT_STREQ(game.overall, "Somebody with a lon");
}

TEST_F(Fame, RoundTripOfASlot)
{
    cfg.slot = 3;
    Sample();
    ASSERT_EQ(game.Write(), 0);
    std::string s = Content();
    // Slots 0 to 2 were never written, so the file is filled with zeros up to slot 3: 4 + 4 * 3912
    // = 15652 bytes.
    ASSERT_EQ(s.size(), 3 * RECORD + 4 + RECORD);
    EXPECT_EQ(s.substr(4, 3 * RECORD), std::string(3 * RECORD, '\0'));
    // Score 10 of slot 3 lies at 4 + 11736 + 3260 + 40 = 15040.
    EXPECT_EQ(Le32(s, 3 * RECORD + 4 + BEST + 4 * 10), 1010u);
    EXPECT_EQ(Le32(s, 3 * RECORD + 4 + RECORD - 4), 123456u);
    // A blank object makes sure that the values below come from the file.
    game = CGameInfo();
    game.Read();
    EXPECT_STREQ(game.holder[0], "P0");
    EXPECT_STREQ(game.holder[161], "P161");
    EXPECT_STREQ(game.overall, "Top");
    EXPECT_EQ(game.best[161], 1161u);
    EXPECT_EQ(game.overallbest, 123456u);
}

TEST_F(Fame, SlotsKeepTheirOwnRecords)
{
    Sample();
    ASSERT_EQ(game.Write(), 0);
    cfg.slot = 2;
    game.Read();                // never written: default, and written now
    ExpectDefault("slot 2");
    game.best[0] = 5;
    ASSERT_EQ(game.Write(), 0);
    cfg.slot = 1;               // inside the gap: a record of zeros
    game.Read();
    // Zeros count as a valid record, so the name is empty here and not "Nobody".
    EXPECT_EQ(game.best[0], 0u);
    EXPECT_STREQ(game.holder[0], "");
    cfg.slot = 0;
    game.Read();
    EXPECT_STREQ(game.holder[7], "P7");
    EXPECT_EQ(game.overallbest, 123456u);
    cfg.slot = 2;
    game.Read();
    EXPECT_EQ(game.best[0], 5u);
}

TEST_F(Fame, DamagedFilesGiveTheDefault)
{
    Sample();
    ASSERT_EQ(game.Write(), 0);
    const std::string good = Content();
    const std::string raw = ReadWholeFile(File());
    std::string badsum = raw;
    // One bit changes behind the first 36 bytes, while the "signature" case changes byte 0.
    badsum[36] ^= 1;
    std::string badmagic = good;
    // The leading number must equal the record size 3912, so 3913 is refused although the file is
    // packed correctly.
    Put32(badmagic, 0, 3913);
    // With packed set, bytes is content to be packed into a proper file; otherwise it is written
    // as it stands, and an empty string means no file.
    struct Case { const char* what; std::string bytes; bool packed; uint32_t slot; };
    // The good content is 3916 bytes long. Cut to 2000 it lacks part of slot 0; slot 1 would start
    // just at its end, and 100 more bytes are far short of a whole record.
    const Case cases[] = {
        {"missing", "", false, 0},
        {"signature", "x" + raw.substr(1), false, 0},
        {"checksum", badsum, false, 0},
        {"short", raw.substr(0, 30), false, 0},
        {"magic", badmagic, true, 0},
        {"two bytes", good.substr(0, 2), true, 0},
        {"record cut", good.substr(0, 2000), true, 0},
        {"slot past the end", good, true, 1},
        {"slot record cut", good + std::string(100, '\0'), true, 1},
    };
    for (const Case& c : cases) {
        remove(File().c_str());
        if (c.packed) Pack(File(), c.bytes);
        else if (!c.bytes.empty()) WriteWholeFile(File(), c.bytes);
        cfg.slot = c.slot;
        // Memory is filled with other values without reading, so a Read that left it alone would
        // fail the check for the default.
        Sample(false);
        game.Read();
        ExpectDefault(c.what);
        // The default was written: the file now reads back whole.
        game = CGameInfo();
        game.Read();
        ExpectDefault(c.what);
    }
    // A damaged slot 1 record is replaced; slot 0's survives.
    cfg.slot = 0;
    game.Read();
    EXPECT_STREQ(game.holder[9], "P9");
}

TEST_F(Fame, NamesAreTerminatedOnReading)
{
    Sample();
    ASSERT_EQ(game.Write(), 0);
    std::string s = Content();
    // Overwrites bytes 4 to 3263, which are all 163 names including their terminators, and stops
    // right before the scores. Read has to put a zero into the last byte of each name, leaving 19
    // characters.
    for (size_t i = 4; i < 4 + 163 * 20; i++) s[i] = 'Q';
    Pack(File(), s);
    game.Read();
    EXPECT_EQ(strlen(game.holder[0]), 19u);
    EXPECT_EQ(strlen(game.holder[161]), 19u);
    EXPECT_EQ(strlen(game.overall), 19u);
    EXPECT_EQ(game.best[0], 1000u);
}

TEST_F(Fame, NeverWrittenIntoAnotherSlot)
{
    Sample();                    // slot 0's
    ASSERT_EQ(game.Write(), 0);
    const std::string before = ReadWholeFile(File());
    cfg.slot = 4;                // the set changed, its hall of fame not read
    // Memory still holds slot 0's records, so storing them under slot 4 is refused with 288.
    EXPECT_EQ(game.Write(), 288);
    EXPECT_EQ(ReadWholeFile(File()), before);
    cfg.slot = 0;
    game.Read();
    EXPECT_EQ(game.best[3], 1003u);
    cfg.slot = 4;
    game.Read();                 // now it is set 4's: its default is written
    EXPECT_EQ(game.Write(), 0);
}

TEST_F(Fame, WriteFailures)
{
    cfg.slot = 999;
    EXPECT_EQ(game.Write(), 288);
    game.Read();                 // no record for such a slot: stays zero
    EXPECT_STREQ(game.holder[0], "");
    struct stat st;
    EXPECT_NE(stat(File().c_str(), &st), 0);
    cfg.slot = 0;
    // rmdir works on an empty folder only, so this also relies on the calls above having written
    // nothing. Without the folder Write gives 283, and Read leaves the names empty.
    ASSERT_EQ(rmdir(tmp.file("Data").c_str()), 0);
    EXPECT_EQ(game.Write(), 283);
    game.Read();
    EXPECT_STREQ(game.holder[0], "");
}
