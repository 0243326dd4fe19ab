// The level-file type in the registry: written at every start with a
// library at hand, read back to find the library from another folder.
#include "WinApi.h"
#include <cstdio>
#include <cstring>
#include "Kernel.h"
#include "RegText.h"

namespace {

HKEY regkey = nullptr;  // the key open while registering

// Sets the default value of a key (or of its sub-key) to text, with its length.
void SetText(HKEY key, const char* sub, const char* text) {
    RegSetValueA(key, sub, REG_SZ, text, static_cast<DWORD>(std::strlen(text)));
}

void Register(const char* extension) {
    if (extension && *extension && RegCreateKeyA(HKEY_CLASSES_ROOT, extension, &regkey) == ERROR_SUCCESS) {
        SetText(regkey, nullptr, AppID);
        RegCloseKey(regkey);
    }
    regkey = nullptr;
    if (RegCreateKeyA(HKEY_CLASSES_ROOT, AppID, &regkey) != ERROR_SUCCESS) return;
    char text[300];
    std::snprintf(text, sizeof text, "%s data file", AppID);
    SetText(regkey, nullptr, text);
    char command[MAX_PATH + 32], icon[MAX_PATH + 32];
    if (RegOpenCommand(theApp.basedir, command, sizeof command) && RegIconText(command, icon, sizeof icon)) {
        SetText(regkey, "shell\\open\\command", command);
        SetText(regkey, "DefaultIcon", icon);
    }
    RegCloseKey(regkey);
    regkey = nullptr;
}

void FindRegistered() {
    if (RegOpenKeyA(HKEY_CLASSES_ROOT, AppID, &regkey) != ERROR_SUCCESS) return;
    // The value's length is asked for and bounded by the base directory.
    char value[sizeof theApp.basedir] = {};
    LONG size = sizeof value;
    if (RegQueryValueA(regkey, "shell\\open\\command", value, &size) == ERROR_SUCCESS && size > 0) {
        value[sizeof value - 1] = 0;
        RegCommandFolder(value);
        std::memcpy(theApp.basedir, value, sizeof value);
        theApp.DebugMessage(theApp.basedir);
        // The library is opened from there, checked as any other.
        theApp.ChangeDirectory(theApp.basedir, false);
    }
    RegCloseKey(regkey);
    regkey = nullptr;
}

}  // namespace

void CVelmarApp::RegFileType(const char* extension) {
    if (lib) Register(extension);
    else FindRegistered();
}
