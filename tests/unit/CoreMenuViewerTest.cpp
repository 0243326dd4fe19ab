// The document and log viewer: loading, paging, keys, closing.
#include "CoreMenuFixture.h"
#include <fstream>
#include "Library.h"

namespace {

// A document of n lines "Line 0" to "Line n-1" after its title.
std::string Lines(const char* title, int n, int first = 0) {
    std::string s = std::string(title) + "\r\n";
    for (int i = first; i < first + n; ++i) s += "Line " + std::to_string(i) + "\r\n";
    return s;
}

class Viewer : public CoreMenuTest {
protected:
    RecordingSink sink;
    // One viewer frame on the kept text with a key or button pressed.
    void View(uint32_t key = 0, uint32_t button = 0) {
        sink.ops.clear();
        theApp.corekey = key;
        theApp.corebutton = button;
        DocViewerFrame(sink, 800, 600);
    }
    // Words of the body line drawn at y, joined by blanks.
    std::string LineAt(int y) const {
        std::string s;
        for (const auto& o : sink.ops) {
            if (o[0] != 'T') continue;
            int x, oy, right, flags;
            char text[256] = {};
            if (sscanf(o.c_str(), "T %d %d %d %d %255[^\n]", &x, &oy, &right, &flags, text) < 4) continue;
            if (oy == y && x >= 56) s += (s.empty() ? "" : " ") + std::string(text);
        }
        return s;
    }
    void Keep(const std::string& text) {
        KeepPageText(reinterpret_cast<const unsigned char*>(text.data()), text.size());
    }
};

}  // namespace

TEST_F(Viewer, KeysMoveTheTargetLine) {
    const struct { uint32_t line, linex, key, button, wantLine, wantLinex; } cases[] = {
        {0, 0, CK_PAGEDOWN, 0, 0, 20},  {0, 0, CK_SPACE, 0, 0, 20},    {0, 0, 0, CB_LEFT, 0, 20},
        {40, 40, CK_PAGEUP, 0, 40, 20}, {10, 10, CK_PAGEUP, 0, 10, 0}, {40, 40, 0, CB_RIGHT, 40, 20},
        {5, 5, CK_DOWN, 0, 5, 6},       {5, 5, CK_UP, 0, 5, 4},        {0, 0, CK_UP, 0, 0, 0},
        {30, 30, CK_HOME, 0, 0, 0},     {0, 0, CK_END, 0, CM_LINE_END, CM_LINE_END},
        // Page keys wait until the scrolling has arrived.
        {0, 10, CK_PAGEDOWN, 0, 2, 10}, {20, 10, CK_PAGEUP, 0, 18, 10},
        // With the end marker on the page Down and Page Down do nothing.
        {85, 85, CK_DOWN, 0, 85, 85},   {85, 85, CK_PAGEDOWN, 0, 85, 85}, {85, 85, CK_UP, 0, 85, 84},
        {0, 0, 211, 0, 0, 0},
    };
    Keep(Lines("Title", 100));
    for (const auto& c : cases) {
        coremenu.line = c.line;
        coremenu.linex = c.linex;
        View(c.key, c.button);
        EXPECT_EQ(coremenu.line, c.wantLine) << c.line << " key " << c.key << " button " << c.button;
        EXPECT_EQ(coremenu.linex, c.wantLinex) << c.line << " key " << c.key << " button " << c.button;
    }
}

TEST_F(Viewer, ScrollsTwoLinesAFrameAndShowsThePageNumber) {
    Keep(Lines("Title", 100));
    View();
    const std::vector<std::string> header = {"T 20 20 780 0 Title", "R 20 43 780 44", "T 0 25 776 18 Up, Down, Esc",
                                             "T 0 9 776 18 Page 1"};
    ASSERT_GE(sink.ops.size(), 4u);
    EXPECT_EQ(std::vector<std::string>(sink.ops.begin(), sink.ops.begin() + 4), header);
    EXPECT_EQ(LineAt(48), "Line 0");
    EXPECT_EQ(LineAt(48 + 17 * 30), "Line 30");  // 31 lines fit above the margin
    EXPECT_EQ(LineAt(48 + 17 * 31), "");

    View(CK_PAGEDOWN);
    std::vector<uint32_t> lines;
    for (int i = 0; i < 11; ++i) {
        View();
        lines.push_back(coremenu.line);
        EXPECT_EQ(sink.ops[3], "T 0 9 776 18 Page 2");  // the page number follows the target
    }
    EXPECT_EQ(lines, (std::vector<uint32_t>{2, 4, 6, 8, 10, 12, 14, 16, 18, 20, 20}));
    EXPECT_EQ(LineAt(48), "Line 20");
    coremenu.linex = 21;
    View();
    EXPECT_EQ(coremenu.line, 21u);  // one line apart: one step
}

TEST_F(Viewer, EndShowsTheLastLinesFromTheSameFrame) {
    Keep(Lines("Title", 100));
    View(CK_END);
    View();
    EXPECT_EQ(coremenu.line, 85u);
    EXPECT_EQ(coremenu.linex, 85u);
    EXPECT_EQ(LineAt(48), "Line 85");
    EXPECT_EQ(LineAt(48 + 17 * 14), "Line 99");
    EXPECT_EQ(sink.ops.back(), "R 20 302 780 303");  // the end marker's rule
    EXPECT_EQ(sink.ops[3], "T 0 9 776 18 Page 5");

    Keep(Lines("Short", 5));  // shorter than a page: from the top, page 1
    coremenu.line = coremenu.linex = CM_LINE_END;
    View();
    EXPECT_EQ(coremenu.line, 0u);
    EXPECT_EQ(LineAt(48), "Line 0");
    EXPECT_EQ(sink.ops[3], "T 0 9 776 18 Page 1");
}

TEST_F(Viewer, EnterActsAsEscape) {
    Keep(Lines("Title", 3));
    View(CK_ENTER);
    EXPECT_EQ(theApp.corekey, CK_ESCAPE);
}

TEST_F(Viewer, LogOpensAtItsEnd) {
    WriteWholeFile("Data/Error.txt", "[Startup] Log\r\n" + Lines("", 40, 1).substr(2));
    theApp.coremode = CM_LOG;
    Frame();
    EXPECT_EQ(theApp.coremode, CM_LOG);
    EXPECT_EQ(coremenu.line, 25u);
    EXPECT_EQ(coremenu.linex, 25u);
    EXPECT_EQ(TextAt(20), "[Startup] Log");
    EXPECT_EQ(TextAt(48), "Line26");  // the last 15 lines, from the first frame on
    EXPECT_EQ(TextAt(48 + 17 * 14), "Line40");
    EXPECT_EQ(TextAt(9), "Page 2");
    const std::string kept(coremenu.text.begin(), coremenu.text.end());
    EXPECT_EQ(kept.substr(kept.size() - 10), "Line 40\r\n*");  // only the marker was added
    Frame(CK_ESCAPE);
    EXPECT_EQ(theApp.coremode, 0u);
    EXPECT_EQ(coremenu.line, 0u);
    EXPECT_FALSE(coremenu.core_loaded);
}

TEST_F(Viewer, LogLongerThanTheBuffer) {
    // 150,000 lines of 20 bytes: the buffer holds the first 125,000.
    {
        std::ofstream log("Data/Error.txt", std::ios::binary);
        for (int i = 0; i < 150000; ++i) log << "[Running] entry" << char('0' + i / 100 % 10) << char('0' + i / 10 % 10)
                                             << char('0' + i % 10) << "\r\n";
    }
    theApp.coremode = CM_LOG;
    Frame();
    ASSERT_EQ(coremenu.text.size(), PACK_SIZE + 1);
    EXPECT_EQ(coremenu.text.back(), '*');
    EXPECT_EQ(coremenu.line, 124999u - 15u);
    EXPECT_EQ(TextAt(9), "Page 6250");
    EXPECT_EQ(TextAt(48 + 17 * 14), "[Running]entry999");
    Frame(CK_HOME);
    Frame();
    EXPECT_EQ(TextAt(48), "[Running]entry001");
}

TEST_F(Viewer, UnreadableLogClosesBeforeDrawing) {
    theApp.coremode = CM_LOG;
    theApp.keys[65] = 1;
    Frame();
    EXPECT_EQ(theApp.coremode, 0u);
    EXPECT_FALSE(coremenu.core_loaded);
    EXPECT_EQ(rec.presents, 0);
    EXPECT_TRUE(rec.blits.empty());
    EXPECT_EQ(theApp.keys[65], 0);  // the page was announced as opening
}

TEST_F(Viewer, DocumentFromTheLibraryKeepsItsOwnCopy) {
    Library({{98, "Help: Three\r\nab cd\r\n*\r\n"}});
    theApp.coremode = 3;
    theApp.keys[65] = 1;
    Frame();
    EXPECT_EQ(theApp.keys[65], 0);
    EXPECT_EQ(theApp.coremode, 3u);
    EXPECT_EQ(TextAt(20), "Help: Three");
    EXPECT_EQ(TextAt(48), "abcd");
    EXPECT_EQ(rec.presents, 1);
    // Music staging refills the packer's buffer while the page is open.
    pack.InitBuffer();
    pack.Write("MThd garbage", 12);
    theApp.keys[65] = 1;
    Frame();
    EXPECT_EQ(theApp.keys[65], 1);  // opened once only
    EXPECT_EQ(TextAt(48), "abcd");
    // The pointer is the last thing drawn before the frame is shown.
    const BlitRecord& b = rec.blits.back();
    EXPECT_EQ(b.src, sheet.surface);
    EXPECT_EQ(b.from.x, 497);
    EXPECT_EQ(b.from.y, 160);
    EXPECT_EQ(b.from.w, 14);
    EXPECT_EQ(b.from.h, 19);
    EXPECT_EQ(b.dx, 700);
    EXPECT_TRUE(b.keyed);
    Frame(CK_F8);
    Frame(CK_F10);  // with a library F10 does nothing
    EXPECT_EQ(theApp.coremode, 3u);
    EXPECT_EQ(theApp.state, uint32_t(ST_TITLE));
    Frame(CK_ENTER);
    EXPECT_EQ(theApp.coremode, 0u);
}

TEST_F(Viewer, AbsentDocumentsCloseAfterOneFrame) {
    const struct { const char* name; uint32_t mode; } cases[] = {
        {"entry 0", 4}, {"past the table", 500}, {"far past", 0xFFFFFFF0u}, {"second library", 5}, {"damaged", 6},
    };
    Library({{100, "x\r\n*\r\n"}, {101, "Damaged\r\n*\r\n", true}});
    MediaRef[99] = 0;
    MediaRef[100] |= MEDIA_SECOND;
    for (const auto& c : cases) {
        theApp.coremode = c.mode;
        rec.presents = 0;
        Frame();
        EXPECT_EQ(theApp.coremode, 0u) << c.name;
        EXPECT_FALSE(coremenu.core_loaded) << c.name;
        EXPECT_EQ(rec.presents, 1) << c.name;  // one empty page was shown
    }
}

TEST_F(Viewer, WithoutLibraryTheDocumentFileIsShownAndF10Exits) {
    WriteWholeFile("Help.txt", "Fallback\r\nab\r\n*\r\n");
    theApp.coremode = 2;
    Frame();
    EXPECT_EQ(theApp.coremode, 2u);
    EXPECT_EQ(TextAt(20), "Fallback");
    Frame(CK_F10);
    EXPECT_EQ(theApp.coremode, 0u);
    EXPECT_EQ(theApp.state, uint32_t(ST_EXITING));

    unlink("Help.txt");
    theApp.state = ST_TITLE;
    theApp.coremode = 2;
    Frame();
    EXPECT_EQ(theApp.coremode, 0u);
}

TEST_F(Viewer, PackedTextGetsAnEndMarker) {
    pack.InitBuffer();
    pack.Write("Packed\r\nxy zw\r\n", 15);
    theApp.coremode = CM_PACKED;
    Frame();
    EXPECT_EQ(std::string(coremenu.text.begin(), coremenu.text.end()), "Packed\r\nxy zw\r\n*");
    EXPECT_EQ(TextAt(20), "Packed");
    EXPECT_EQ(TextAt(48), "xyzw");

    // An empty buffer still makes a page that ends.
    coremenu = CoreMenuState();
    pack.InitBuffer();
    Frame();
    EXPECT_EQ(std::string(coremenu.text.begin(), coremenu.text.end()), "\n*");
}

TEST_F(Viewer, BackgroundIsGreyedOncePerOpening) {
    CSprite pic;
    pic.Create(800, 600, nullptr, true);
    Screen.pictures[0] = &pic;
    Screen.picid[0] = 1;
    Screen.piccount = 15;
    auto px = [&](int x, int y) { return RecordingScreen::M(pic.surface)->px[size_t(y) * 800 + x]; };
    Library({{96, "One\r\n*\r\n"}});
    theApp.coremode = 1;
    Frame();
    EXPECT_EQ(px(0, 0), 0x202020u);
    EXPECT_EQ(px(2, 0), 0u);
    EXPECT_EQ(px(2, 1), 0x202020u);
    EXPECT_EQ(px(798, 599), 0x202020u);
    ASSERT_FALSE(rec.blits.empty());
    EXPECT_EQ(rec.blits[0].src, pic.surface);
    EXPECT_EQ(rec.blits[0].from.w, 800);
    EXPECT_FALSE(rec.blits[0].keyed);
    RecordingScreen::M(pic.surface)->px[0] = 0;
    Frame();
    EXPECT_EQ(px(0, 0), 0u);  // not again while the page stays open
    Frame(CK_ESCAPE);
    theApp.coremode = 1;
    Frame();
    EXPECT_EQ(px(0, 0), 0x202020u);

    // Without the picture the screen is filled black.
    Screen.pictures[0] = nullptr;
    Screen.picid[0] = PIC_NONE;
    Screen.piccount = 0;
    pic.Destroy();
    Frame();
    ASSERT_FALSE(rec.fills.empty());
    EXPECT_EQ(rec.fills[0].r.w, 800);
    EXPECT_EQ(rec.fills[0].r.h, 600);
    EXPECT_EQ(rec.fills[0].pixel, 0u);
}

TEST_F(Viewer, LevelNamesOfTheRealLibrary) {
    const std::string path = std::string(BUILD_DIR) + "/Data/Drovek.dat";
    theApp.lib = fopen(path.c_str(), "rb");
    ASSERT_NE(theApp.lib, nullptr) << path;
    UsePreparedMediaRef();  // the fixture puts the table back afterwards
    // Every document there opens, and Down scrolls it to its end marker.
    for (uint32_t n = 1; n <= 8; ++n) {
        if (!MediaRef[95 + n]) continue;
        theApp.coremode = n;
        Frame();
        EXPECT_EQ(theApp.coremode, n);
        View(CK_END);
        bool end = false;
        for (int i = 0; i < 1000 && !end; ++i) {
            if (coremenu.line != coremenu.linex) {
                View();
                continue;
            }
            const uint32_t before = coremenu.linex;
            View(CK_DOWN);
            end = coremenu.linex == before;
        }
        EXPECT_TRUE(end) << "document " << n;
        EXPECT_EQ(sink.ops.back()[0], 'R') << "document " << n;
        Frame(CK_ESCAPE);
    }
    // Document 7 is the block of level names: its first line is the title, and
    // each level's line draws the level's tile followed by its name.
    std::ifstream names(std::string(FIXTURE_DIR) + "/../../assets/levelnames.txt");
    std::string title, line;
    std::getline(names, title);
    int row = 0;
    while (std::getline(names, line) && !(line.size() > 4 && line[0] == '0' && line[3] != '0')) ++row;
    ASSERT_FALSE(line.empty());
    theApp.coremode = 7;
    Frame();
    EXPECT_EQ(TextAt(20), title);
    View();
    const std::string tile = "P " + std::to_string(std::stoi(line.substr(0, 3), nullptr, 16)) + " 20 ";
    const auto pictures = sink.With(tile);
    ASSERT_FALSE(pictures.empty()) << tile;
    const int y = std::stoi(pictures[0].substr(tile.size()));
    EXPECT_GE(y, 48 + 17 * row);  // level texts may wrap
    const std::string name = line.substr(4, line.find_first_of(" \r", 4) - 4);
    EXPECT_EQ(LineAt(y + 6).rfind(name, 0), 0u) << LineAt(y + 6);
}
