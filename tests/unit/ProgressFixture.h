#pragma once
// A data folder of its own for the player, hall-of-fame and level-set tests.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <cstring>
#include <string>
#include "Compress.h"
#include "Config.h"
#include "Drovek.h"
#include "Kernel.h"
#include "Room.h"
#include "TempDir.h"

class Progress : public ::testing::Test {
protected:
    TempDir tmp;
    uint32_t savedLevels = 0;

    void SetUp() override
    {
        snprintf(theApp.basedir, sizeof theApp.basedir, "%s", tmp.path().c_str());
        mkdir("Data", 0750);
        StrTable[112] = "Progress.dat";
        StrTable[142] = "Nobody";
        cfg = CConfig();
        game = CGameInfo();
        savedLevels = num_levels;
        num_levels = 108;
        room.runflags = 0;
        theApp.coremode = 0;
    }
    void TearDown() override
    {
        if (cfg.setstream) fclose(cfg.setstream);
        cfg = CConfig();
        game = CGameInfo();
        num_levels = savedLevels;
        StrTable[112] = StrTable[142] = nullptr;
        theApp.basedir[0] = 0;
        room.runflags = 0;
        theApp.coremode = 0;
    }
    std::string Data(const std::string& name) { return tmp.file("Data/" + name); }
    // The content of a packed file (pack holds it afterwards); false when unreadable.
    static bool Unpack(const std::string& path, std::string& out)
    {
        if (pack.ReadBuffer(path.c_str()) != 0) return false;
        out.assign(reinterpret_cast<const char*>(pack.Data()), pack.Length());
        return true;
    }
    // Writes bytes as a packed file.
    static void Pack(const std::string& path, const std::string& bytes)
    {
        pack.InitBuffer();
        pack.Write(bytes.data(), static_cast<unsigned>(bytes.size()));
        ASSERT_EQ(pack.WriteBuffer(path.c_str()), 0u);
    }
    // The packed block of bytes as it lies in a file (no signature).
    static std::string Block(const std::string& bytes)
    {
        Pack("block.tmp", bytes);
        std::string f = ReadWholeFile("block.tmp");
        remove("block.tmp");
        return f.substr(36);
    }
    static uint32_t Le32(const std::string& s, size_t at)
    {
        const auto* p = reinterpret_cast<const uint8_t*>(s.data() + at);
        return p[0] | p[1] << 8 | p[2] << 16 | uint32_t(p[3]) << 24;
    }
    static void Put32(std::string& s, size_t at, uint32_t v)
    {
        for (int i = 0; i < 4; i++) s[at + i] = char(v >> (8 * i));
    }
};
