// The data-library builder as the build runs it: the same inputs give the
// same library, and a malformed asset stops it naming the file and line.
#include <gtest/gtest.h>
#include <cstdio>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include "TempDir.h"

namespace fs = std::filesystem;

namespace {

const std::string SOURCE = std::string(FIXTURE_DIR) + "/../..";
const std::string MKDATA = std::string(BUILD_DIR) + "/tools/mkdata";

struct Outcome {
    int status;
    std::string output;
};

// Runs mkdata on an assets folder into the current folder.
Outcome MkData(const std::string& assets) {
    std::string cmd = MKDATA + " --assets '" + assets + "' --gen '" + BUILD_DIR + "/gen' --library lib.dat --table table.cpp 2>&1";
    Outcome r{-1, ""};
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    char buf[512];
    while (fgets(buf, sizeof buf, p)) r.output += buf;
    int st = pclose(p);
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    return r;
}

// A copy of the real assets with one text replaced in one file.
std::string BrokenAssets(const std::string& file, const std::string& from, const std::string& to) {
    fs::copy(SOURCE + "/assets", "assets", fs::copy_options::recursive);
    std::string text = ReadWholeFile("assets/" + file);
    size_t at = text.find(from);
    if (at == std::string::npos) return "";
    text.replace(at, from.size(), to);
    WriteWholeFile("assets/" + file, text);
    return fs::absolute("assets").string();
}

#define HEADINGS_5 "000 Heading\n000 Heading\n000 Heading\n000 Heading\n000 Heading\n"
#define HEADINGS_20 HEADINGS_5 HEADINGS_5 HEADINGS_5 HEADINGS_5

struct Broken {
    const char* file;
    const char* from;
    const char* to;
    const char* message;  // must appear in the error, after "file:line: "
};

}  // namespace

TEST(MkData, TwoBuildsAreIdentical) {
    TempDir tmp;
    Outcome r = MkData(SOURCE + "/assets");
    ASSERT_EQ(r.status, 0) << r.output;
    std::string lib = ReadWholeFile("lib.dat");
    EXPECT_FALSE(lib.empty());
    EXPECT_EQ(lib, ReadWholeFile(std::string(BUILD_DIR) + "/Data/Drovek.dat"));
    EXPECT_EQ(ReadWholeFile("table.cpp"), ReadWholeFile(std::string(BUILD_DIR) + "/generated/MediaRefTable.cpp"));
}

TEST(MkData, MalformedAssetsStopTheBuild) {
    const Broken cases[] = {
        {"strings.txt", "\n60 \"Demo\"", "\n60 \"Start the demo\"", "strings.txt:"},
        {"strings.txt", "104 \"Page %d\"", "104 \"Page\"", "string 104: must be a format"},
        {"strings.txt", "\n59 \"Start playing\"", "\n", "string 59 is used by the program"},
        {"strings.txt", "111 \"Autosave.MLV\"", "111 \"Auto save.MLV\"", "string 111"},
        {"levelnames.txt", "Set:First_Steps", "Set:First Steps", "levelnames.txt:1: a title is also a file name"},
        {"docs/doc1.txt", "\n*", "\n", "docs/doc1.txt:"},
        // Twenty headings are taller than the screen: Page Down would skip some.
        {"docs/doc1.txt", "Help: Playing the game\n", "Help: Playing the game\n" HEADINGS_20,
         "docs/doc1.txt:2: the page from here (20 lines, one Page Down) does not fit the screen"},
        {"levels/level00.txt", "\nmap:\n", "\nmap:\n?", "levels/level00.txt:"},
        {"levels/level00.txt", "\nrecord:\n", "\nrecord:\n  10 Q\n", "unknown key 'Q'"},
    };
    for (const Broken& c : cases) {
        SCOPED_TRACE(std::string(c.file) + ": " + c.to);
        TempDir tmp;
        std::string assets = BrokenAssets(c.file, c.from, c.to);
        ASSERT_FALSE(assets.empty()) << "the case's text is not in " << c.file;
        Outcome r = MkData(assets);
        EXPECT_EQ(r.status, 1);
        EXPECT_NE(r.output.find(c.message), std::string::npos) << r.output;
        EXPECT_FALSE(fs::exists("lib.dat"));
    }
}
