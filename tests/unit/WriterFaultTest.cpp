// Every writer of the program under file-system faults: a full disk, a
// failed write, a read-only folder and a writer killed before its rename.
// After each the previous file is intact, no temporary file is left for
// the next start, and the writer reports the failure.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cstring>
#include <functional>
#include <string>
#include "Compress.h"
#include "Config.h"
#include "Drovek.h"
#include "FaultChild.h"
#include "Game.h"
#include "Kernel.h"
#include "Room.h"
#include "SafeFile.h"
#include "SettingsReset.h"
#include "TempDir.h"

bool MapExport();

namespace {

// One writer: where its file lies, how to give it content of a version, how to write.
struct Writer {
    const char* name;
    const char* folder;   // below the base folder ("" for the base folder itself)
    const char* file;
    std::function<void(int)> prepare;
    std::function<int()> write;   // 0 or an error number
};

class WriterFaults : public ::testing::TestWithParam<FsFault> {
protected:
    TempDir tmp;
    std::string base;
    uint32_t savedLevels = 0;

    void SetUp() override {
        base = tmp.path();
        snprintf(theApp.basedir, sizeof theApp.basedir, "%s", base.c_str());
        theApp.state = ST_TITLE;
        theApp.coremode = 0;
        mkdir("Data", 0755);
        mkdir("Levels", 0755);
        mkdir("Data/Ann", 0755);
        chmod(base.c_str(), 0755);
        StrTable[112] = "Progress.dat";
        StrTable[142] = "Nobody";
        StrTable[623] = "Levels";
        cfg = CConfig();
        game = CGameInfo();
        savedLevels = num_levels;
        num_levels = 5;
        room.New();
        room.runflags = 0;
        ForgetSettings();
    }
    void TearDown() override {
        chmod(base.c_str(), 0755);
        if (chdir(base.c_str()) != 0) FAIL();
        cfg = CConfig();
        game = CGameInfo();
        num_levels = savedLevels;
        room.New();
        room.filename[0] = 0;
        StrTable[112] = StrTable[142] = StrTable[623] = nullptr;
        theApp.basedir[0] = 0;
        theApp.coremode = 0;
        theApp.state = ST_STARTUP;
    }

    std::string Folder(const Writer& w) const { return w.folder[0] ? base + "/" + w.folder : base; }
    std::string Path(const Writer& w) const { return Folder(w) + "/" + w.file; }

    std::vector<Writer> Writers() {
        std::vector<Writer> list;
        auto level = [this](const char* path) {
            return [this, path](int v) {
                room.New();
                snprintf(room.filename, sizeof room.filename, "%s/%s", base.c_str(), path);
                snprintf(room.title, sizeof room.title, "Version %d", v);
                for (int c = 0; c < 40 * v; c++) Edt[130 + c] = (uint16_t)(2 + v);
            };
        };
        list.push_back({"level file", "Levels", "Mine.MLV", level("Levels/Mine.MLV"), [] { return room.Save(true); }});
        list.push_back({"solution file", "Data/Ann", "Level001.MLV", level("Data/Ann/Level001.MLV"),
                        [] { return room.Save(true); }});
        list.push_back({"player file", "Data/Ann", "Progress.dat",
                        [](int v) {
                            std::strcpy(cfg.name, "Ann");
                            cfg.slot = 0;
                            for (int i = 0; i < 10; i++) cfg.best[i] = 100u * v + i;
                        },
                        [] { return cfg.Write(); }});
        list.push_back({"hall of fame", "Data", "Mirlod.cfg",
                        [](int v) {
                            // Only a hall of fame read for the slot may be written to it.
                            cfg.slot = 0;
                            game.Read();
                            for (int i = 0; i < 10; i++) game.best[i] = 1000u * v + i;
                        },
                        [] { return game.Write(); }});
        list.push_back({"settings", "Data", "Drovek.ini",
                        [](int v) {
                            theApp.CfgOpen(true);
                            theApp.CfgWrite("Speed", MkStr(v));
                            theApp.CfgWrite("Sound", v == 1 ? "1" : "0");
                        },
                        [] {
                            if (chdir(theApp.basedir) != 0) return 283;
                            return theApp.CfgClose() ? 0 : 288;
                        }});
        list.push_back({"level export", "", "Levels.txt",
                        [](int v) {
                            for (int i = 0; i < 5; i++) game.best[i] = 10u * v + i;
                        },
                        [] { return MapExport() ? 0 : 288; }});
        list.push_back({"music file", "Data", "Music.mid",
                        [](int v) {
                            pack.InitBuffer();
                            for (int i = 0; i < 300; i++) pack.WriteB((unsigned char)(i * v));
                        },
                        [this] { return (int)pack.WriteBufferPure((base + "/Data/Music.mid").c_str()); }});
        return list;
    }
};

bool HasTemporary(const std::string& listing) { return listing.find(".tmp") != std::string::npos; }

TEST_P(WriterFaults, PreviousFileIntactNothingLeftFailureReported) {
    const FsFault fault = GetParam();
    for (const Writer& w : Writers()) {
        SCOPED_TRACE(std::string(w.name) + ", " + FaultName(fault));
        w.prepare(1);
        ASSERT_EQ(w.write(), 0);
        const std::string previous = ReadWholeFile(Path(w));
        ASSERT_GT(previous.size(), 40u);
        const std::string folder = Folder(w);
        for (const char* d : {"", "/Data", "/Data/Ann", "/Levels"}) chmod((base + d).c_str(), 0755);
        w.prepare(2);
        const std::string path = Path(w);
        // In the child: 1 when the writer reported a failure, 2 when the old
        // file changed, 4 when a temporary stayed (checked where the child
        // sees the folder: on its full tmpfs, say).
        ChildEnd end = RunUnderFault(fault, folder, [&] {
            int err = w.write();
            int code = err != 0 ? 1 : 0;
            if (ReadWholeFile(path) != previous) code |= 2;
            if (HasTemporary(FolderListing(folder))) code |= 4;
            return code;
        });
        EXPECT_EQ(ReadWholeFile(path), previous);
        if (fault == FsFault::Killed) {
            ASSERT_TRUE(end.killed);
            // The killed writer left its temporary: the next write of the
            // file removes it, and a new start sweeps the data folder.
            EXPECT_TRUE(HasTemporary(FolderListing(folder)));
            if (std::string(w.folder) == "Data") {
                RemoveStaleTemporaries(folder.c_str());
                EXPECT_FALSE(HasTemporary(FolderListing(folder)));
            }
            w.prepare(3);
            EXPECT_EQ(w.write(), 0);
            EXPECT_NE(ReadWholeFile(path), previous);
        } else {
            ASSERT_FALSE(end.killed);
            EXPECT_EQ(end.code, 1) << "1 reported, 2 old file changed, 4 temporary left";
        }
        EXPECT_FALSE(HasTemporary(FolderListing(folder))) << FolderListing(folder);
        remove(path.c_str());
    }
}

std::string FaultParamName(const ::testing::TestParamInfo<FsFault>& i) {
    static const char* const names[] = {"FullDisk", "FailedWrite", "ReadOnlyFolder", "Killed"};
    return names[int(i.param)];
}

INSTANTIATE_TEST_SUITE_P(Faults, WriterFaults,
                         ::testing::Values(FsFault::FullDisk, FsFault::FailedWrite, FsFault::ReadOnlyFolder,
                                           FsFault::Killed),
                         FaultParamName);

// A temporary of a writer that still runs is never taken for a stale one.
TEST(StaleTemporaries, OnlyThoseOfEndedWritersAreRemoved) {
    TempDir tmp;
    const std::string alive = tmp.file("Mine.MLV.tmp1_0");                      // process 1 runs
    const std::string dead = tmp.file("Mine.MLV.tmp" + std::to_string(0x3FFFFFFF) + "_2");
    const std::string other = tmp.file("Notes.tmp.txt");
    for (const std::string* p : {&alive, &dead, &other}) WriteWholeFile(*p, "x");
    SafeFile own;
    ASSERT_TRUE(own.Open(tmp.file("Other.MLV").c_str()));   // this process's own, open
    RemoveStaleTemporaries(tmp.path().c_str());
    EXPECT_EQ(FolderListing(tmp.path()), "Mine.MLV.tmp1_0\nNotes.tmp.txt\nOther.MLV.tmp" + std::to_string(getpid()) +
                                             "_0\n");
    ASSERT_TRUE(own.Commit());
    EXPECT_EQ(FolderListing(tmp.path()), "Mine.MLV.tmp1_0\nNotes.tmp.txt\nOther.MLV\n");
}

}  // namespace
