/*
 * Packs the global room into level files, reads them back and checks what Load and Save return and
 * leave behind. Content packs the room into the global pack buffer and copies the bytes out, so
 * that a test can alter them; WritePacked puts such bytes in a file, and room.Load reads it under
 * the name given by SetName. The content runs version, 20 identifying bytes, header, record,
 * cells, long texts and a 128-byte tail.
 */
#include <gtest/gtest.h>
#include <cstring>
#include <string>
#include <vector>
#include "Compress.h"
#include "Config.h"
#include "Drovek.h"
#include "Game.h"
#include "Kernel.h"
#include "Library.h"
#include "Room.h"
#include "TempDir.h"
#include "World.h"

using world::At;

extern uint32_t MediaRef[];

namespace {

std::string Header()
{
    std::string h(HEADER_SIZE, '\0');
    room.PutHeader(reinterpret_cast<uint8_t*>(&h[0]));
    return h;
}

std::vector<uint16_t> Cells() { return std::vector<uint16_t>(Edt, Edt + CELLS); }

// The level-file content of the room as it stands.
std::string Content()
{
    // PackLevel also updates the room's width, height and saved flags, so a header snapshot taken
    // before this call can differ from one taken after it.
    room.PackLevel();
    return std::string(reinterpret_cast<const char*>(pack.Data()), pack.Length());
}

void Put32(std::string& s, size_t at, uint32_t v)
{
    // Lowest byte first: 70000 is 0x00011170 and goes in as 70 11 01 00.
    for (int i = 0; i < 4; i++) s[at + i] = (char)(v >> (8 * i));
}

// Writes bytes as a packed file.
void WritePacked(const std::string& path, const std::string& bytes)
{
    pack.InitBuffer();
    pack.Write(bytes.data(), (unsigned)bytes.size());
    ASSERT_EQ(pack.WriteBuffer(path.c_str()), 0u);
}

class LevelFile : public ::testing::Test {
protected:
    TempDir tmp;
    void SetUp() override
    {
        // The strings must be in place before room.New below, which copies string 251 into the
        // title. Save(false) writes to the name in string 111, and the first 20 characters of
        // string 624 go into the content.
        StrTable[111] = "scratch.MLV";
        StrTable[251] = "Untitled";
        StrTable[624] = "Mirelode level file, long id";
        cfg.slot = 0;
        cfg.setstream = nullptr;
        num_levels = 108;
        room.New();
    }
    void TearDown() override
    {
        StrTable[111] = StrTable[251] = StrTable[624] = nullptr;
    }
    // A small level with something of everything.
    void Sample()
    {
        room.New();
        room.quota = 33;
        room.timelimit = 77;
        room.gamemode = 3;
        room.settings[5] = 211;
        strcpy(room.title, "Sample");
        strcpy(room.author, "Tester");
        // The largest x and y of cells that are not floor (1) set the stored size: 5 from this
        // cell and 9 from the next, so 45 cells or 90 bytes.
        Edt[At(5, 3)] = 75;
        Edt[At(2, 9)] = 301;
        Edt[At(1, 1)] = 0;
        room.reclen = 5;
        memcpy(room.record, "\x03\x01\x10\x02\x08", 5);
        room.longtexts = 1;
        strcpy(room.texts[0], "first text");
        strcpy(room.texts[7], "last text");
    }
    void SetName(const std::string& n) { snprintf(room.filename, sizeof room.filename, "%s", n.c_str()); }
};

}  // namespace

TEST_F(LevelFile, NewLevelDefaults)
{
    room.hdrflags = 0;
    room.runflags = RF_REPLAY | RF_EDITOR;
    strcpy(cfg.name, "Mira");
    room.New();
    EXPECT_EQ(room.quota, 10u);
    EXPECT_EQ(room.quota2, 20u);
    EXPECT_EQ(room.timelimit, 120u);
    EXPECT_EQ(room.panelgroups, 9u);
    EXPECT_EQ(room.reserved136, 1u);
    EXPECT_EQ(room.hdrflags, (uint32_t)HF_NEW);
    EXPECT_EQ(room.runflags, (uint32_t)RF_EDITOR);
    EXPECT_STREQ(room.title, "Untitled");
    EXPECT_STREQ(room.author, "Mira");
    EXPECT_EQ(room.settings[0], 1);
    EXPECT_EQ(room.settings[117], 1);
    // Index 0 and index 128 are a border of zeros around the floor cells 1 to 127.
    EXPECT_EQ(Edt[At(0, 5)], 0);
    EXPECT_EQ(Edt[At(5, 0)], 0);
    EXPECT_EQ(Edt[At(5, 128)], 0);
    EXPECT_EQ(Edt[At(127, 127)], 1);
    EXPECT_EQ(room.recptr, room.recbuf);
    cfg.name[0] = 0;
}

TEST_F(LevelFile, RoundTrip)
{
    Sample();
    SetName(tmp.file("level.MLV"));
    room.hdrflags |= HF_MODIFIED;
    ASSERT_EQ(room.Save(true), 0);
    EXPECT_FALSE(room.hdrflags & HF_MODIFIED);
    EXPECT_EQ(room.width, 5u);
    EXPECT_EQ(room.height, 9u);
    std::string header = Header();
    std::vector<uint16_t> cells = Cells();
    char texts[TEXT_COUNT][TEXT_SIZE];
    memcpy(texts, room.texts, sizeof texts);
    room.New();
    // Marks the level that Load replaces, so that the undo copy in Tile can be told from both the
    // saved level and a plain new one.
    Edt[At(6, 6)] = 82;
    SetName(tmp.file("level.MLV"));
    ASSERT_EQ(room.Load(), 0);
    EXPECT_EQ(Header(), header);
    EXPECT_EQ(Cells(), cells);
    // Six bytes take in the literal's closing zero, so the byte after the five-byte record must be
    // zero too.
    EXPECT_EQ(memcmp(room.record, "\x03\x01\x10\x02\x08", 6), 0);
    EXPECT_EQ(memcmp(room.texts, texts, sizeof texts), 0);
    EXPECT_EQ(Tile[At(6, 6)], 82);   // the undo copy is the level before the load
    EXPECT_EQ(Tile[At(5, 3)], 1);
}

TEST_F(LevelFile, ExtentRules)
{
    (void)Content();
    EXPECT_EQ(room.width, 0u);
    EXPECT_EQ(room.height, 0u);
    // A level of nothing but floor stores no cells: 2 + 20 + 1200 + 128 = 1350 bytes. The cell set
    // next adds 5 x 3 cells of two bytes, giving 1380.
    EXPECT_EQ(pack.Length(), 2u + 20 + HEADER_SIZE + 128);
    Edt[At(5, 3)] = 2;
    std::string c = Content();
    EXPECT_EQ(room.width, 5u);
    EXPECT_EQ(room.height, 3u);
    EXPECT_EQ(c.size(), 2u + 20 + HEADER_SIZE + 2 * 15 + 128);
    EXPECT_EQ((uint8_t)c[0], 0xB0);
    EXPECT_EQ((uint8_t)c[1], 0x24);
    EXPECT_EQ(c.substr(2, 20), std::string("Mirelode level file,"));
    EXPECT_EQ(room.hdrflags & (HF_SAVED1 | HF_SAVED2), (uint32_t)(HF_SAVED1 | HF_SAVED2));
    Edt[At(127, 127)] = 3;
    Content();
    EXPECT_EQ(room.width, 127u);
    EXPECT_EQ(room.height, 127u);
}

TEST_F(LevelFile, EmptyLevelLoadsAllFloor)
{
    SetName(tmp.file("empty.MLV"));
    ASSERT_EQ(room.Save(true), 0);
    // The file holds 0 x 0 cells, so Load must fill the map with floor instead of leaving this
    // cell as it was.
    Edt[At(4, 4)] = 75;
    ASSERT_EQ(room.Load(), 0);
    for (int y = 1; y <= 127; y++)
        for (int x = 1; x <= 127; x++) ASSERT_EQ(Edt[At(x, y)], 1);
}

struct BadCase {
    const char* what;
    void (*damage)(std::string&);
    int error;
};

TEST_F(LevelFile, DamagedFilesLeaveTheRoomAlone)
{
    const size_t H = 22;   // the header's place in the content
    // Sample's content is 3045 bytes: 22 + 1200 + 5 + 90 + 1600 + 128. Header bytes 140, 144 and
    // 148 hold width, height and record length, so both bad record lengths run past the end. The
    // bad cell is the second one, set to 0x012E = 302, while Sample's 301 still loads. The last
    // two cases keep 20 of the 90 cell bytes, or cut the tail and the last 10 bytes of the texts.
    const BadCase cases[] = {
        {"version", [](std::string& s) { s[0] = 0x34; s[1] = 0x12; }, 287},
        {"empty", [](std::string& s) { s.clear(); }, 284},
        {"one byte", [](std::string& s) { s.resize(1); }, 284},
        {"short header", [](std::string& s) { s.resize(22 + 1000); }, 284},
        {"record length", [](std::string& s) { Put32(s, 22 + 148, 70000); }, 284},
        {"record past the end", [](std::string& s) { Put32(s, 22 + 148, 60000); }, 284},
        {"width", [](std::string& s) { Put32(s, 22 + 140, 128); }, 284},
        {"height", [](std::string& s) { Put32(s, 22 + 144, 0xFFFFFFFF); }, 284},
        {"cell value", [](std::string& s) { s[22 + 1200 + 5 + 2] = (char)0x2E; s[22 + 1200 + 5 + 3] = 1; }, 284},
        {"cells cut", [](std::string& s) { s.resize(22 + 1200 + 5 + 20); }, 284},
        {"texts cut", [](std::string& s) { s.resize(s.size() - 128 - 10); }, 284},
    };
    (void)H;
    Sample();
    std::string good = Content();
    for (const BadCase& k : cases) {
        std::string bad = good;
        k.damage(bad);
        WritePacked(tmp.file("bad.MLV"), bad);
        room.New();
        // A quota or cell taken from the bad file before the error is found would replace these
        // marks and break the comparisons below.
        Edt[At(8, 8)] = 82;
        room.quota = 4321;
        std::string before = Header();
        std::vector<uint16_t> cells = Cells();
        SetName(tmp.file("bad.MLV"));
        EXPECT_EQ(room.Load(), k.error) << k.what;
        EXPECT_EQ(Header(), before) << k.what;
        EXPECT_EQ(Cells(), cells) << k.what;
    }
}

TEST_F(LevelFile, PackerErrorsPassThrough)
{
    SetName(tmp.file("missing.MLV"));
    EXPECT_EQ(room.Load(), 282);
    WriteWholeFile(tmp.file("sig.MLV"), "Not a level file at all, not at all.......");
    SetName(tmp.file("sig.MLV"));
    EXPECT_EQ(room.Load(), 286);
}

TEST_F(LevelFile, OldVersionTakesShortTexts)
{
    Sample();
    room.longtexts = 0;
    strcpy(room.shorttext[0], "old one");
    strcpy(room.shorttext[3], "old four");
    strcpy(room.recorder, "Someone");
    std::string c = Content();
    // An old file: version 0x1370 and only the first 880 header bytes.
    std::string old = c.substr(0, 22 + OLD_HEADER_SIZE) + c.substr(22 + HEADER_SIZE);
    old[0] = 0x70;
    old[1] = 0x13;
    WritePacked(tmp.file("old.MLV"), old);
    room.New();
    SetName(tmp.file("old.MLV"));
    ASSERT_EQ(room.Load(), 0);
    EXPECT_EQ(room.quota, 33u);
    EXPECT_EQ(room.recorder[0], 0);
    EXPECT_EQ(room.longtexts, 1u);
    EXPECT_STREQ(room.texts[0], "old one");
    EXPECT_STREQ(room.texts[3], "old four");
    EXPECT_EQ(room.texts[5][0], 0);
    EXPECT_EQ(Edt[At(5, 3)], 75);
    // Loading moved the short texts into the long ones and set longtexts, so packing again gives
    // version 0x24B0 and the 1600-byte block: 3045 bytes.
    std::string again = Content();
    EXPECT_EQ((uint8_t)again[1], 0x24);
    EXPECT_EQ(again.size(), 2u + 20 + HEADER_SIZE + 5 + 2 * 5 * 9 + 1600 + 128);
}

TEST_F(LevelFile, TextsFromFilesAreTerminated)
{
    Sample();
    std::string c = Content();
    // Fills 787 bytes from header offset 412 and so leaves the text fields without a closing zero.
    // Load must end them itself: the 31-byte title keeps 30 characters.
    for (size_t i = 0; i < 31 + 36 + 640 + 80; i++) c[22 + 412 + i] = 'x';
    size_t texts = 22 + HEADER_SIZE + 5 + 2 * 5 * 9;
    for (size_t i = 0; i < 1600; i++) c[texts + i] = 'y';
    WritePacked(tmp.file("long.MLV"), c);
    SetName(tmp.file("long.MLV"));
    ASSERT_EQ(room.Load(), 0);
    EXPECT_EQ(strlen(room.title), 30u);
    EXPECT_EQ(strlen(room.author), 35u);
    EXPECT_EQ(strlen(room.recorder), 79u);
    for (auto& t : room.texts) EXPECT_EQ(strlen(t), 199u);
}

TEST_F(LevelFile, GameModeAndFlagsAfterLoad)
{
    Sample();
    room.gamemode = 9;
    room.hdrflags |= HF_SOLUTION | HF_MODIFIED;
    std::string c = Content();
    WritePacked(tmp.file("m.MLV"), c);
    SetName(tmp.file("m.MLV"));
    ASSERT_EQ(room.Load(), 0);
    EXPECT_EQ(room.gamemode, 0u);
    EXPECT_EQ(room.hdrflags & (HF_SOLUTION | HF_MODIFIED), (uint32_t)HF_SOLUTION);
}

TEST_F(LevelFile, SaveForms)
{
    room.filename[0] = 0;
    EXPECT_EQ(room.Save(true), 288);
    room.SetModified();
    // Save(false) writes the scratch file without needing a file name, and leaves the modified
    // flag on since the level's own file is not written.
    EXPECT_EQ(room.Save(false), 0);
    EXPECT_TRUE(room.hdrflags & HF_MODIFIED);
    EXPECT_FALSE(ReadWholeFile(tmp.file("scratch.MLV")).empty());
    SetName(tmp.file("nofolder/x.MLV"));
    EXPECT_EQ(room.Save(true), 288);
    EXPECT_TRUE(room.hdrflags & HF_MODIFIED);
}

TEST_F(LevelFile, SetModified)
{
    room.hdrflags = HF_NEW | HF_TESTED | HF_PERFECT;
    strcpy(room.recorder, "Someone");
    room.SetModified();
    EXPECT_EQ(room.hdrflags, (uint32_t)(HF_MODIFIED | HF_PERFECT));
    EXPECT_EQ(room.recorder[0], 0);
}

TEST_F(LevelFile, BuiltInLevels)
{
    Sample();
    room.hdrflags |= HF_SOLUTION;
    WritePacked(tmp.file("lib.dat"), Content());
    theApp.lib = fopen(tmp.file("lib.dat").c_str(), "rb");
    ASSERT_NE(theApp.lib, nullptr);
    // The table is shared by the whole program, so it is copied here and put back at the end; the
    // checks in between are EXPECT, which let the test run on to that point.
    uint32_t saved[MEDIA_COUNT];
    memcpy(saved, MediaRef, sizeof saved);
    for (unsigned n = 0; n < 108; n++) MediaRef[MEDIA_LEVELS + n] = 0;
    MediaRef[108 + 4] = 36;   // the block after the signature and its zero byte
    room.New();
    room.levelnum = 4;
    EXPECT_EQ(room.Load(), 0);
    EXPECT_EQ(room.quota, 33u);
    EXPECT_FALSE(room.hdrflags & HF_SOLUTION);
    room.levelnum = 5;
    EXPECT_EQ(room.Load(), 298);              // no entry
    room.levelnum = 108;
    EXPECT_EQ(room.Load(), 298);              // past the table
    num_levels = 4;
    room.levelnum = 4;
    EXPECT_EQ(room.Load(), 298);              // past the level set
    num_levels = 108;
    MediaRef[108 + 4] = 0u - 36u;             // in a level-set file, none open
    EXPECT_EQ(room.Load(), 298);
    memcpy(MediaRef, saved, sizeof saved);
    fclose(theApp.lib);
    theApp.lib = nullptr;
}

TEST_F(LevelFile, LevelSetFiles)
{
    Sample();
    std::string level = Content();
    WritePacked(tmp.file("one.MLV"), level);
    std::string block = ReadWholeFile(tmp.file("one.MLV")).substr(36);
    // 36 bytes, then 162 four-byte entries, then one byte, so the block will start at 685.
    std::string set(36 + 648 + 1, '\0');
    // Must come before the block is appended, because the current size, 685, is the offset stored
    // for level 2. The entry is scrambled with its own index.
    Put32(set, 36 + 4 * 2, ScrambleSetEntry((uint32_t)set.size(), 2));
    set += block;
    WriteWholeFile(tmp.file("set.mls"), set);
    cfg.slot = 3;
    room.levelnum = 2;
    EXPECT_EQ(room.Load(), 284);              // no set file open
    cfg.setstream = fopen(tmp.file("set.mls").c_str(), "rb");
    ASSERT_NE(cfg.setstream, nullptr);
    EXPECT_EQ(room.Load(), 0);
    EXPECT_EQ(room.quota, 33u);
    room.levelnum = 1;
    EXPECT_EQ(room.Load(), 298);
    room.levelnum = 200;
    EXPECT_EQ(room.Load(), 298);
    fclose(cfg.setstream);
    cfg.setstream = nullptr;
    cfg.slot = 0;
    for (uint32_t n : {0u, 5u, 161u}) {
        // Unscrambling undoes scrambling for the same index, and zero stays zero, so an empty
        // entry is still seen as empty.
        EXPECT_EQ(UnscrambleSetEntry(ScrambleSetEntry(12345, n), n), 12345u);
        EXPECT_EQ(UnscrambleSetEntry(0, n), 0u);
    }
}
