#pragma once
// The file selector, headless: strings of its own, keys and clicks injected,
// blits recorded, files in a fresh folder.
#include <gtest/gtest.h>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include "Drovek.h"
#include "EditorFile.h"
#include "Graphics.h"
#include "Kernel.h"
#include "RecordingScreen.h"
#include "ScreenStandIn.h"
#include "Room.h"
#include "TempDir.h"

class FileSelector : public ::testing::Test {
protected:
    TempDir tmp;
    ScreenStandIn screen{true};
    RecordingScreen& rec = screen.rec;

    void SetUp() override
    {
        static const struct { unsigned i; const char* s; } strings[] = {
            {111, "Autosave.MLV"}, {184, "Unchanged"}, {185, "Changed"}, {186, "Tested"},
            {227, "Help"}, {228, "New"}, {229, "Open"}, {230, "Save"}, {231, "Save as"},
            {232, "Go to"}, {233, "Folder new"}, {234, "View solution"}, {235, "Copy"},
            {236, "Move/rename"}, {237, "Delete"}, {238, "Home folder"}, {239, "-"}, {240, "-"},
            {241, "-"}, {242, "-"}, {243, "Editor"}, {244, "Quit to title"}, {245, " level"},
            {246, " levels"}, {247, " as:"}, {248, "OK"}, {249, "Cancel"}, {250, "YN"},
            {252, "Top folder"}, {253, "Folder "}, {254, "Name of the new folder:"},
            {255, "Go to which folder?"}, {256, "Copy "}, {257, "Rename "}, {258, "Delete "},
            {259, "This file exists already. Replace it?"}, {260, "Save the level as:"},
            {261, "Throw away the unsaved changes?"}, {262, "Help (F1)"}, {274, " "},
            {280, "Click to select"}, {281, "Return opens"},
        };
        for (const auto& s : strings) StrTable[s.i] = s.s;
        room.New();
        room.filename[0] = 0;
        room.runflags = 0;
        theApp.keys = theApp.keydown;
        memset(theApp.keydown, 0, sizeof theApp.keydown);
        theApp.coremode = 0;
        theApp.state = ST_TITLE;
        snprintf(theApp.basedir, sizeof theApp.basedir, "%s", tmp.path().c_str());
        gui.screen = SCR_FILE;
        gui.button = 0;
        gui.mask = 0;
        gui.mouse = 0;
        fsel = FileSelState();
    }
    void TearDown() override
    {
        gui.names.Delete();
        room.New();
        room.filename[0] = 0;
        room.runflags = 0;
        theApp.state = ST_STARTUP;
        theApp.coremode = 0;
        theApp.basedir[0] = 0;
        memset(theApp.keydown, 0, sizeof theApp.keydown);
        for (const char*& s : StrTable) s = nullptr;
        fsel = FileSelState();
        gui.screen = 0;
        gui.button = 0;
        gui.mask = 0;
    }
    // One pass of the loop as the hooks run it: logic, clear, draw, clear.
    void Pass()
    {
        gui.DrawFile(0);
        memset(theApp.keydown, 0, 255);
        rec.blits.clear();
        if (gui.screen == SCR_FILE) gui.DrawFile(1);
        memset(theApp.keydown, 0, 255);
    }
    // A key pressed for one pass, with the modifier mask held meanwhile.
    void Key(uint32_t key, uint32_t mask = 0)
    {
        gui.mask = mask;
        theApp.keydown[key] = 1;
        Pass();
        gui.mask = 0;
    }
    // Types a name letter by letter (lower-case letters, digits, '.', '/').
    void Type(const char* s)
    {
        for (; *s; s++) {
            char c = *s;
            Key(c >= 'a' && c <= 'z' ? (uint32_t)(c - 32) : (uint32_t)(unsigned char)c);
        }
    }
    // Index of the listed entry with this kind and name, -1 when absent.
    int Find(char kind, const char* name)
    {
        for (int i = 0; FileEntry(i); i++)
            if (FileKind(i) == kind && strcmp(FileName(i), name) == 0) return i;
        return -1;
    }
    // Rebuilds the listing (the selector's first pass) and selects an entry.
    void Select(char kind, const char* name)
    {
        if (fsel.action == FA_REBUILD) Pass();
        int i = Find(kind, name);
        ASSERT_GE(i, 0) << name;
        fsel.fn = i;
    }
    // A level file with a few settings of its own.
    static void MakeLevel(const char* path, uint32_t quota = 7)
    {
        room.New();
        room.quota = quota;
        snprintf(room.filename, sizeof room.filename, "%s", path);
        ASSERT_EQ(room.Save(true), 0);
        room.New();
        room.filename[0] = 0;
    }
    static bool IsFile(const std::string& p)
    {
        struct stat st;
        return stat(p.c_str(), &st) == 0 && S_ISREG(st.st_mode);
    }
    static bool IsDir(const std::string& p)
    {
        struct stat st;
        return stat(p.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
    }
};
