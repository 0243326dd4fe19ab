/*
 * Builds and cuts the registry texts in buffers the caller owns, without touching the registry
 * itself.
 */
#include "RegText.h"
#include <cstdio>
#include <cstring>

bool RegOpenCommand(const char* folder, char* out, size_t size) {
    int n = std::snprintf(out, size, "%s\\%s.exe %%1", folder ? folder : "", "Drovek");
    // snprintf returns the full length without the terminator, so n equal to size already means a
    // cut text.
    return n > 0 && static_cast<size_t>(n) < size;
}

bool RegIconText(const char* command, char* out, size_t size) {
    // The command's last three characters (" %1") become ",1".
    size_t len = std::strlen(command);
    if (len < 3 || len - 3 + 3 > size) return false;
    std::memcpy(out, command, len - 3);
    std::memcpy(out + len - 3, ",1", 3);
    return true;
}

void RegCommandFolder(char* command) {
    char* cut = std::strrchr(command, '\\');
    if (cut && cut > command) *cut = 0;
}
