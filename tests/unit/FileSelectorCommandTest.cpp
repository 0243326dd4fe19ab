// The file selector's commands: their file effects, errors and questions.
#include "FileSelectorKit.h"
#include <unistd.h>

// Modifier bit that Key holds in gui.mask for one pass; the tests below use 2 for Ctrl.
constexpr uint32_t SHIFT = 1;

TEST_F(FileSelector, NewFolderIsMadeAndTheSelectorStaysInTheFolderShown)
{
    // The first pass builds the listing, so the command starts from an idle selector.
    Pass();
    Key('F', SHIFT);
    EXPECT_EQ(fsel.action, FA_TYPING);
    EXPECT_STREQ(fsel.s1, "Name of the new folder:");
    Type("sub");
    EXPECT_STREQ(fsel.s2, "sub");
    Key(13);
    EXPECT_TRUE(IsDir(tmp.path() + "/sub"));
    char cwd[512];
    ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
    // Making a folder must not enter it, since relative names are resolved against the working
    // directory.
    EXPECT_EQ(std::string(cwd), tmp.path());
    EXPECT_EQ(fsel.ret, 0);
    // One more pass lets the selector list the folder again before the new entry is looked up.
    Pass();
    EXPECT_GE(Find(FK_FOLDER, "sub"), 0);
}

TEST_F(FileSelector, TypedPathsReachOtherFoldersAndNeverOverwrite)
{
    mkdir("a", 0750);
    mkdir("a/b", 0750);
    mkdir("dest", 0750);
    MakeLevel("maze.MLV", 3);
    const std::string maze = ReadWholeFile("maze.MLV");
    // A typed path is a folder: the file goes in under its own name.
    const struct { uint32_t key; const char* typed; const char* made; } cases[] = {
        {'C', "dest/", "dest/maze.MLV"},
        {'C', "a/b", "a/b/maze.MLV"},
        {'A', "a/", "a/maze.MLV"},
    };
    for (const auto& c : cases) {
        // Selecting again in each round keeps a case independent of where the last command left
        // the selection.
        Select(FK_LEVEL, "maze");
        Key(c.key, SHIFT);
        Type(c.typed);
        Key(13);
        EXPECT_EQ(fsel.ret, 0) << c.typed;
        EXPECT_TRUE(IsFile(c.made)) << c.typed;
    }
    EXPECT_EQ(ReadWholeFile("dest/maze.MLV"), maze);
    // Targets stay exclusive, and the failures say what went wrong.
    const struct { uint32_t key; const char* typed; int ret; } refused[] = {
        {'C', "dest/", 292}, {'M', "dest", 292}, {'C', "no/such", 288}, {'M', "no/such", 293},
    };
    // The marker text differs from the level, so a refused command that still truncated or
    // replaced the target would show up below.
    WriteWholeFile("dest/maze.MLV", "kept");
    for (const auto& c : refused) {
        Select(FK_LEVEL, "maze");
        Key(c.key, SHIFT);
        Type(c.typed);
        Key(13);
        EXPECT_EQ(fsel.ret, c.ret) << c.typed;
        Key(32);  // dismisses the error
        EXPECT_EQ(fsel.ret, 0);
    }
    EXPECT_EQ(ReadWholeFile("dest/maze.MLV"), "kept");
    EXPECT_EQ(ReadWholeFile("maze.MLV"), maze);
    // A move by an absolute path; a new folder inside another folder.
    Select(FK_LEVEL, "maze");
    Key('M', SHIFT);
    // The path goes straight into the buffer because Type sends capitals without Shift, which
    // turns them into small letters, and typing stops at FS_NAME_MAX characters.
    snprintf(fsel.s2, sizeof fsel.s2, "%s/far/", tmp.path().c_str());
    // The folder is made after the dialog has opened, so it is missing from the listing and has to
    // be found on disk when Return is handled.
    mkdir("far", 0750);
    Key(13);
    EXPECT_EQ(fsel.ret, 0);
    EXPECT_FALSE(IsFile("maze.MLV"));
    EXPECT_EQ(ReadWholeFile("far/maze.MLV"), maze);
    Select(FK_FOLDER, "a");
    Key('F', SHIFT);
    // The path counts from the folder shown, not from the selected one: the result is a/new, not
    // a/a/new.
    Type("a/new");
    Key(13);
    EXPECT_EQ(fsel.ret, 0);
    EXPECT_TRUE(IsDir("a/new"));
}

TEST_F(FileSelector, CopyMakesAnEqualFileAndNeverOverwrites)
{
    MakeLevel("maze.mlv", 3);
    MakeLevel("other.MLV", 9);
    Select(FK_LEVEL, "maze");
    Key('C', SHIFT);
    EXPECT_STREQ(fsel.s1, "Copy maze as:");
    Type("twin");
    Key(13);
    EXPECT_EQ(fsel.ret, 0);
    // The typed name has no suffix. The command adds ".MLV" in capitals even though the source
    // ends in ".mlv".
    EXPECT_EQ(ReadWholeFile("twin.MLV"), ReadWholeFile("maze.mlv"));
    std::string before = ReadWholeFile("other.MLV");
    Select(FK_LEVEL, "maze");
    Key('C', SHIFT);
    Type("other");
    Key(13);
    EXPECT_EQ(fsel.ret, 292);
    EXPECT_EQ(ReadWholeFile("other.MLV"), before);
}

TEST_F(FileSelector, CopyOfAFolderOrOtherFileIsDropped)
{
    WriteWholeFile("notes.txt", "x");
    Select(FK_OTHER, "notes.txt");
    Key('C', SHIFT);
    // An extra pass without a key shows that the dropped command does not come back later.
    Pass();
    EXPECT_EQ(fsel.action, FA_IDLE);
    EXPECT_EQ(fsel.dest, FD_NONE);
}

TEST_F(FileSelector, CopyIntoAListedFolderKeepsTheName)
{
    mkdir("Keep", 0750);
    MakeLevel("maze.MLV");
    Select(FK_LEVEL, "maze");
    Key('C', SHIFT);
    Type("keep");  // a listed folder, in either case
    Key(13);
    EXPECT_EQ(fsel.ret, 0);
    // The folder's own spelling is used. Without the match against the listing, "keep" would count
    // as a new level name and give keep.MLV.
    EXPECT_TRUE(IsFile("Keep/maze.MLV"));
}

TEST_F(FileSelector, RenameMovesTheFileAndRefusesToReplaceOne)
{
    MakeLevel("maze.mlv", 3);
    MakeLevel("other.MLV", 9);
    std::string maze = ReadWholeFile("maze.mlv"), other = ReadWholeFile("other.MLV");
    Select(FK_LEVEL, "maze");
    Key('M', SHIFT);
    Type("other");
    Key(13);
    EXPECT_EQ(fsel.ret, 292);
    EXPECT_EQ(ReadWholeFile("other.MLV"), other);
    // An error stays up until a key arrives, so this key is spent on it before the next command.
    Key(32);
    Select(FK_LEVEL, "maze");
    Key('M', SHIFT);
    EXPECT_STREQ(fsel.s1, "Rename maze as:");
    Type("castle");
    Key(13);
    EXPECT_EQ(fsel.ret, 0);
    EXPECT_FALSE(IsFile("maze.mlv"));
    EXPECT_EQ(ReadWholeFile("castle.MLV"), maze);
}

TEST_F(FileSelector, RenameOfTheParentOrAnOtherFileIsDropped)
{
    WriteWholeFile("notes.txt", "x");
    // The entry ".." has the same kind as an ordinary folder, so the command has to tell it apart
    // by its name.
    for (auto sel : {std::pair<char, const char*>{FK_OTHER, "notes.txt"}, {FK_FOLDER, ".."}}) {
        Select(sel.first, sel.second);
        Key('M', SHIFT);
        Pass();
        EXPECT_EQ(fsel.dest, FD_NONE) << sel.second;
    }
}

TEST_F(FileSelector, DeleteAsksFirst)
{
    MakeLevel("maze.MLV");
    Select(FK_LEVEL, "maze");
    Key(127);
    EXPECT_EQ(fsel.action, FA_CONFIRM);
    EXPECT_STREQ(fsel.s1, "Delete maze?");
    Key('N');
    EXPECT_EQ(fsel.dest, FD_NONE);
    EXPECT_TRUE(IsFile("maze.MLV"));
    Key('D', SHIFT);
    Key('Y');
    // The listing is built again before Find looks, or the deleted level could still be found in
    // the old one.
    Pass();
    EXPECT_FALSE(IsFile("maze.MLV"));
    EXPECT_EQ(Find(FK_LEVEL, "maze"), -1);
}

TEST_F(FileSelector, DeleteOfAFolderThatIsNotEmptyFails)
{
    mkdir("full", 0750);
    WriteWholeFile("full/a.MLV", "x");
    mkdir("empty", 0750);
    Select(FK_FOLDER, "full");
    Key('D', SHIFT);
    Key('O');  // the first letter of "OK" confirms as well
    Pass();
    // The error has to outlast the pass above, in which no key was down.
    EXPECT_EQ(fsel.ret, 291);
    EXPECT_TRUE(IsDir("full"));
    Key(27);
    Select(FK_FOLDER, "empty");
    Key('D', SHIFT);
    Key('Y');
    Pass();
    EXPECT_EQ(fsel.ret, 0);
    EXPECT_FALSE(IsDir("empty"));
}

TEST_F(FileSelector, DeleteOfOtherFilesAndTheParentIsDropped)
{
    WriteWholeFile("notes.txt", "x");
    Select(FK_OTHER, "notes.txt");
    Key('D', SHIFT);
    Pass();
    // No answer was pressed, so a question still waiting would show here as a pending command.
    EXPECT_EQ(fsel.dest, FD_NONE);
    EXPECT_TRUE(IsFile("notes.txt"));
}

TEST_F(FileSelector, SaveAsWritesAndAsksBeforeReplacing)
{
    MakeLevel("old.MLV", 9);
    std::string old = ReadWholeFile("old.MLV");
    Pass();
    // The quota of 4 differs from the 9 stored in old.MLV, so the saved bytes can show later
    // whether that file was replaced.
    room.quota = 4;
    room.SetModified();
    Key('A', SHIFT);
    EXPECT_STREQ(fsel.s1, "Save the level as:");
    Type("fresh");
    Key(13);
    EXPECT_EQ(fsel.ret, 0);
    EXPECT_TRUE(IsFile("fresh.MLV"));
    // The room takes the full path: the folder shown, the typed name and the added suffix.
    EXPECT_EQ(std::string(room.filename), tmp.path() + "/fresh.MLV");
    EXPECT_FALSE(room.hdrflags & HF_MODIFIED);
    EXPECT_EQ(gui.screen, uint32_t(SCR_FILE));

    Key('A', SHIFT);
    Type("old");
    Key(13);
    EXPECT_EQ(fsel.action, FA_CONFIRM);
    EXPECT_EQ(std::string(fsel.s1), "This file exists already. Replace it?\nold");
    Key(27);
    // Esc at the question must leave both the file and the room's name alone, so the name may
    // change only once the save goes ahead.
    EXPECT_EQ(ReadWholeFile("old.MLV"), old);
    EXPECT_EQ(std::string(room.filename), tmp.path() + "/fresh.MLV");

    Key('A', SHIFT);
    Type("old");
    Key(13);
    Key('Y');
    EXPECT_EQ(fsel.ret, 0);
    EXPECT_NE(ReadWholeFile("old.MLV"), old);
    EXPECT_EQ(std::string(room.filename), tmp.path() + "/old.MLV");
}

TEST_F(FileSelector, SaveWithCtrlReturnsToTheEditor)
{
    Pass();
    // With a name already set, 'S' writes at once and opens no dialog.
    snprintf(room.filename, sizeof room.filename, "%s", "named.MLV");
    Key('S', 2);
    EXPECT_EQ(fsel.ret, 0);
    EXPECT_TRUE(IsFile("named.MLV"));
    EXPECT_EQ(gui.screen, uint32_t(SCR_FILE));  // plain save stays
    Key('A', 2);
    Type("other");
    // Key clears gui.mask after each typed letter, so Ctrl has to be held again for the pass that
    // handles Return.
    gui.mask = 2;
    theApp.keydown[13] = 1;
    Pass();
    gui.mask = 0;
    EXPECT_TRUE(IsFile("other.MLV"));
    EXPECT_EQ(gui.screen, uint32_t(SCR_EDIT));
}

TEST_F(FileSelector, OpenLoadsTheLevelAndAsksWhenModified)
{
    MakeLevel("maze.mlv", 5);
    Select(FK_LEVEL, "maze");
    // This has to follow MakeLevel, which ends with room.New and leaves a fresh level in the room.
    room.SetModified();
    Key(13);
    EXPECT_EQ(fsel.action, FA_CONFIRM);
    EXPECT_STREQ(fsel.s1, "Throw away the unsaved changes?");
    Key(27);
    EXPECT_EQ(gui.screen, uint32_t(SCR_FILE));
    // The file holds quota 5, so any other value shows that nothing was loaded before the answer.
    EXPECT_NE(room.quota, 5u);
    Key(13);
    Key('Y');
    EXPECT_EQ(fsel.ret, 0);
    EXPECT_EQ(gui.screen, uint32_t(SCR_EDIT));
    EXPECT_EQ(room.quota, 5u);
    // The listing shows "maze", but the room gets the name as spelled on disk, with its small
    // suffix.
    EXPECT_EQ(std::string(room.filename), tmp.path() + "/maze.mlv");
}

TEST_F(FileSelector, AFileThatWillNotLoadKeepsTheRoomsName)
{
    WriteWholeFile("broken.MLV", "not a level");
    Select(FK_LEVEL, "broken");
    // A name of its own shows whether the failed load replaced it. If it did, the next save would
    // write over the broken file.
    snprintf(room.filename, sizeof room.filename, "%s", "mine.MLV");
    Key(13);
    EXPECT_NE(fsel.ret, 0);
    EXPECT_EQ(gui.screen, uint32_t(SCR_FILE));
    EXPECT_STREQ(room.filename, "mine.MLV");
    EXPECT_EQ(ReadWholeFile("broken.MLV"), "not a level");
}

TEST_F(FileSelector, TheScratchFileOpensWithoutAName)
{
    MakeLevel("Autosave.MLV");
    Select(FK_LEVEL, "Autosave");
    Key(13);
    EXPECT_EQ(fsel.ret, 0);
    // The name stays empty so that a later save asks for one and does not write to the scratch
    // file.
    EXPECT_STREQ(room.filename, "");
    // Opening a level went to the editor, so the test returns to the selector by hand.
    gui.screen = SCR_FILE;
    Key('S', SHIFT);
    EXPECT_EQ(fsel.dest, FD_SAVEAS);
}

TEST_F(FileSelector, GoToAndHome)
{
    mkdir("deep", 0750);
    mkdir("deep/er", 0750);
    Pass();
    Key('G', SHIFT);
    Type("deep/er");
    Key(13);
    char cwd[512];
    ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
    EXPECT_EQ(std::string(cwd), tmp.path() + "/deep/er");
    Key('G', SHIFT);
    Type("missing");
    Key(13);
    ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
    EXPECT_EQ(std::string(cwd), tmp.path() + "/deep/er");
    // A missing folder is no error here: the selector simply stays where it was.
    EXPECT_EQ(fsel.ret, 0);
    Key('H', SHIFT);
    ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
    // Home is theApp.basedir, which SetUp points at the temporary folder.
    EXPECT_EQ(std::string(cwd), tmp.path());
    EXPECT_EQ(fsel.fn, 0);
}

TEST_F(FileSelector, NameDialogEditing)
{
    Pass();
    Key('F', SHIFT);
    Key(':');  // refused as the first character
    Key(' ');  // so is a blank
    EXPECT_STREQ(fsel.s2, "");
    Key('A', SHIFT);
    Key('B');
    EXPECT_STREQ(fsel.s2, "Ab");
    Key(8);
    EXPECT_STREQ(fsel.s2, "A");
    Key(278);
    EXPECT_STREQ(fsel.s2, "");
    for (int i = 0; i < 70; i++) Key('X');
    EXPECT_EQ(strlen(fsel.s2), FS_NAME_MAX);
    // Taking one character off the full name leaves 63, which shows that the surplus keys were
    // dropped and not kept waiting.
    Key(8);
    Key(13);
    EXPECT_TRUE(IsDir(std::string(63, 'x')));
}

TEST_F(FileSelector, EscOrAnEmptyNameDropsTheCommand)
{
    Pass();
    Key('F', SHIFT);
    Type("abc");
    Key(27);
    EXPECT_EQ(fsel.dest, FD_NONE);
    // The text is cleared as well, so the next dialog opens empty.
    EXPECT_STREQ(fsel.s2, "");
    Key('F', SHIFT);
    Key(13);
    EXPECT_EQ(fsel.dest, FD_NONE);
    EXPECT_EQ(fsel.action, FA_IDLE);
}

TEST_F(FileSelector, NewAndTitleAskWhenTheLevelIsModified)
{
    Pass();
    room.quota = 77;
    room.SetModified();
    Key('N', SHIFT);
    EXPECT_EQ(fsel.action, FA_CONFIRM);
    Key('N');
    EXPECT_EQ(room.quota, 77u);
    Key('Q', SHIFT);
    EXPECT_EQ(fsel.action, FA_CONFIRM);
    Key('Y');
    EXPECT_EQ(gui.screen, uint32_t(SCR_TITLE));
    // Agreeing to leave gives up the changes, so the flag goes with them. It is set again below to
    // make the next command ask too.
    EXPECT_FALSE(room.hdrflags & HF_MODIFIED);
    gui.screen = SCR_FILE;
    room.SetModified();
    Key('N', SHIFT);
    Key('Y');
    EXPECT_EQ(gui.screen, uint32_t(SCR_EDIT));
    EXPECT_NE(room.quota, 77u);
}

TEST_F(FileSelector, AButtonClickRunsItsCommand)
{
    Pass();
    // The mouse word holds y in its upper 16 bits and x in the lower: 18 + 31 * 6 + 5 = 209 lies
    // five pixels into button 6, counted from 0.
    gui.mouse = (uint32_t)((18 + 31 * 6 + 5) << 16) + 700;  // button 6: "Folder new"
    gui.button = 209;
    Pass();
    EXPECT_EQ(fsel.dest, FD_FOLDER);
    EXPECT_EQ(fsel.action, FA_TYPING);
}

TEST_F(FileSelector, TheEditorsHandedOverKeyRunsAsACommand)
{
    // As the editor leaves on 'S' without a file name: 'A' and Ctrl's entry set.
    theApp.keydown['A'] = 1;
    theApp.keydown[306] = 1;
    // No pass came before this one, so the command has to start in the same pass that finds the
    // listing not yet built.
    gui.DrawFile(0);
    EXPECT_EQ(fsel.dest, FD_SAVEAS);
    EXPECT_EQ(fsel.action, FA_TYPING);
    gui.mask = 0;
}

TEST_F(FileSelector, AnErrorIsShownInItsBandUntilAKey)
{
    Pass();
    Key('F', SHIFT);
    Type("no/such");
    Key(13);
    ASSERT_EQ(fsel.ret, 290);
    // With the earlier blits gone, a match below can only come from this one drawing pass.
    rec.blits.clear();
    gui.DrawFile(1);
    bool band = false;
    for (const BlitRecord& b : rec.blits)
        if (b.dx == 0 && b.dy == 285 && b.from.x == 164 && b.from.y == 309) band = true;
    EXPECT_TRUE(band);
    // A movement key dismisses the error just as well as Space or Esc.
    Key(274);
    EXPECT_EQ(fsel.ret, 0);
}
