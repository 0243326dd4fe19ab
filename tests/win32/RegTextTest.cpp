// The registry texts of the level-file type.
#include <gtest/gtest.h>
#include <cstring>
#include "RegText.h"

// The icon text is made from the command that the first call wrote, so the two checks form a
// chain: the trailing " %1" gives way to ",1".
TEST(RegFileType, CommandAndIconOfAProgramFolder) {
    char command[300], icon[300];
    ASSERT_TRUE(RegOpenCommand("C:\\Games\\Levels", command, sizeof command));
    EXPECT_STREQ(command, "C:\\Games\\Levels\\Drovek.exe %1");
    ASSERT_TRUE(RegIconText(command, icon, sizeof icon));
    EXPECT_STREQ(icon, "C:\\Games\\Levels\\Drovek.exe,1");
}

TEST(RegFileType, TextsThatDoNotFitAreRefused) {
    char small[20];
    // The full command has 29 characters and needs 30 bytes with its terminator; the buffer has
    // 20.
    EXPECT_FALSE(RegOpenCommand("C:\\Games\\Levels", small, sizeof small));
    char icon[10];
    EXPECT_FALSE(RegIconText("C:\\Games\\Drovek.exe %1", icon, sizeof icon));
    // Two characters would fit here, so room is not the reason: no program path stands before the
    // argument.
    EXPECT_FALSE(RegIconText("%1", icon, sizeof icon));
}

TEST(RegFileType, FolderOfARegisteredCommand) {
    const struct {
        const char* command;
        const char* folder;
    } cases[] = {
        {"C:\\Games\\Levels\\Drovek.exe %1", "C:\\Games\\Levels"},
        {"Drovek.exe %1", "Drovek.exe %1"},  // no backslash: used whole
        {"\\Drovek.exe", "\\Drovek.exe"},    // only the first character
        {"", ""},
    };
    for (const auto& c : cases) {
        // RegCommandFolder cuts the text in place, so each literal is copied into a writable
        // buffer first.
        char text[100];
        std::strcpy(text, c.command);
        RegCommandFolder(text);
        EXPECT_STREQ(text, c.folder) << c.command;
    }
}
