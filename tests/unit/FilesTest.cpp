/*
 * Runs the folder and file calls of theApp inside a fresh temporary folder per test and checks
 * both the returned value and what is left on disk. The names passed in are relative, so a TempDir
 * has to exist first; it makes its folder the working folder. A scan keeps its state in theApp:
 * FindFile starts it and loads the first entry, FindNext loads the following one, and findscan
 * becomes null at the end. CopyFile answers 0 on success and a separate number for each kind of
 * failure tested here.
 */
#include <gtest/gtest.h>
#include <csignal>
#include <map>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include "Kernel.h"
#include "TempDir.h"

namespace {

// Every entry of the working folder with its attributes.
std::map<std::string, uint32_t> Listing() {
    std::map<std::string, uint32_t> out;
    // The name and attribute belong to theApp and change with the next step, so they are stored
    // before FindNext runs.
    for (bool ok = theApp.FindFile(); ok; ok = theApp.FindNext()) out[theApp.findname] = theApp.findattr;
    return out;
}

}  // namespace

TEST(Files, ScanOfAnEmptyFolder) {
    TempDir dir;
    ASSERT_TRUE(theApp.FindFile());
    EXPECT_TRUE(std::string(theApp.findname) == "." || std::string(theApp.findname) == "..");
    EXPECT_EQ(theApp.findattr, 0x10u);
    // The scan has to be drained, since reaching its end is what sets findscan to null. One more
    // FindNext after that is allowed and just answers false.
    while (theApp.FindNext()) {
    }
    EXPECT_EQ(theApp.findscan, nullptr);
    EXPECT_FALSE(theApp.FindNext());
}

TEST(Files, ScanSkipsBrokenEntries) {
    TempDir dir;
    WriteWholeFile("a.MLV", "x");
    mkdir("sub", 0750);
    // The link's target does not exist, so its attributes cannot be read. The scan must pass over
    // it and still deliver the entries that follow.
    ASSERT_EQ(symlink("nowhere", "broken"), 0);
    WriteWholeFile("z.txt", "y");
    // 0x10 marks a folder and 0 a plain file. The map sorts by name, so the order in which the
    // system lists the entries does not matter.
    const std::map<std::string, uint32_t> expect = {
        {".", 0x10}, {"..", 0x10}, {"a.MLV", 0}, {"sub", 0x10}, {"z.txt", 0},
    };
    EXPECT_EQ(Listing(), expect);
}

TEST(Files, NewScanClosesTheOldOne) {
    TempDir dir;
    WriteWholeFile("one", "1");
    ASSERT_TRUE(theApp.FindFile());
    ASSERT_TRUE(theApp.FindFile());  // restarts; the first scan is closed, not leaked
    // The three are ".", ".." and "one". Listing starts yet another scan while the second is still
    // open.
    EXPECT_EQ(Listing().size(), 3u);
}

TEST(Files, Folders) {
    TempDir dir;
    // The second argument decides whether a missing folder is created or reported as a failure.
    EXPECT_FALSE(theApp.ChangeDirectory("missing", false));
    EXPECT_TRUE(theApp.ChangeDirectory("made", true));
    char here[512];
    ASSERT_NE(theApp.CurrentDirectory(here, sizeof here), nullptr);
    EXPECT_EQ(std::string(here), dir.path() + "/made");
    EXPECT_TRUE(theApp.ChangeDirectory("..", false));
    EXPECT_TRUE(theApp.ChangeDirectory("made", true));  // existing folder is fine
    EXPECT_TRUE(theApp.ChangeDirectory("..", false));
    EXPECT_FALSE(theApp.ChangeDirectory(nullptr, true));

    // The buffer starts with text, so the empty string below proves that a failed call clears it.
    char tiny[4] = "abc";
    EXPECT_EQ(theApp.CurrentDirectory(tiny, sizeof tiny), nullptr);
    EXPECT_STREQ(tiny, "");

    WriteWholeFile("made/f", "1");
    EXPECT_FALSE(theApp.RemoveDirectory("made"));  // not empty
    EXPECT_TRUE(theApp.DeleteFile("made/f"));
    EXPECT_FALSE(theApp.DeleteFile("made/f"));
    EXPECT_TRUE(theApp.RemoveDirectory("made"));
}

TEST(Files, RenameAndAttributes) {
    TempDir dir;
    WriteWholeFile("from", "data");
    EXPECT_TRUE(theApp.RenameFile("from", "to"));
    EXPECT_FALSE(theApp.RenameFile("from", "again"));
    EXPECT_EQ(ReadWholeFile("to"), "data");
    struct stat st;
    EXPECT_TRUE(theApp.FileAttr("to", false));
    ASSERT_EQ(stat("to", &st), 0);
    // With false the write permission is gone for everybody; with true the owner gets it back,
    // giving 0644.
    EXPECT_EQ(st.st_mode & 0777, 0444u);
    EXPECT_TRUE(theApp.FileAttr("to", true));
    ASSERT_EQ(stat("to", &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0644u);
    EXPECT_FALSE(theApp.FileAttr("none", true));
}

TEST(Files, CopyFile) {
    TempDir dir;
    WriteWholeFile("src", "level data");
    EXPECT_EQ(theApp.CopyFile("src", "dst"), 0u);
    EXPECT_EQ(ReadWholeFile("dst"), "level data");

    // An existing target is never touched, readable or not.
    WriteWholeFile("other", "old");
    EXPECT_EQ(theApp.CopyFile("src", "other"), 292u);
    EXPECT_EQ(ReadWholeFile("other"), "old");
    // A check that follows the link would find no file and take the name as free, so the link
    // itself must count as an existing target.
    ASSERT_EQ(symlink("nowhere", "dangling"), 0);
    EXPECT_EQ(theApp.CopyFile("src", "dangling"), 292u);
    EXPECT_EQ(ReadWholeFile("src"), "level data");

    EXPECT_EQ(theApp.CopyFile("missing", "new"), 282u);
    EXPECT_EQ(theApp.CopyFile("src", "nofolder/new"), 288u);
    struct stat st;
    EXPECT_NE(stat("new", &st), 0);

    WriteWholeFile("empty", "");
    EXPECT_EQ(theApp.CopyFile("empty", "empty2"), 0u);
    EXPECT_EQ(stat("empty2", &st), 0);
    EXPECT_EQ(st.st_size, 0);
}

TEST(Files, CopyFileRefusesWhatThePackerCannotHold) {
    TempDir dir;
    // 2500000 bytes is the largest size that copies; a single byte more gives 284 and no target.
    WriteWholeFile("exact", std::string(2500000, 'e'));
    EXPECT_EQ(theApp.CopyFile("exact", "exact2"), 0u);
    EXPECT_EQ(ReadWholeFile("exact2").size(), 2500000u);
    WriteWholeFile("big", std::string(2500001, 'b'));
    EXPECT_EQ(theApp.CopyFile("big", "big2"), 284u);  // never a cut copy
    struct stat st;
    EXPECT_NE(stat("big2", &st), 0);
}

TEST(Files, FailedCopyLeavesNoPartialTarget) {
    TempDir dir;
    WriteWholeFile("src", std::string(100000, 'x'));
    rlimit saved;
    getrlimit(RLIMIT_FSIZE, &saved);
    // Writing beyond the limit raises SIGXFSZ, which by default ends the process. When it is
    // ignored, the write fails instead and CopyFile can report it.
    auto prev = signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // Only the soft limit is lowered, so it can be raised again without special rights. The copy
    // of 100000 bytes breaks off after 1000.
    small.rlim_cur = 1000;
    setrlimit(RLIMIT_FSIZE, &small);
    uint32_t err = theApp.CopyFile("src", "dst");
    setrlimit(RLIMIT_FSIZE, &saved);
    signal(SIGXFSZ, prev);
    EXPECT_EQ(err, 289u);
    struct stat st;
    EXPECT_NE(stat("dst", &st), 0);
}
