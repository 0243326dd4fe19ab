// Whole-or-nothing writes on Windows: the temporary file replaces the
// target in one move once every write and the close succeeded.
#include "SafeFile.h"
#include "WinApi.h"
#include <fcntl.h>
#include <io.h>
#include <string>

SafeFile::~SafeFile() {
    if (file) fclose(file);
    if (!temp.empty()) remove(temp.c_str());
}

bool SafeFile::Open(const char* path) {
    if (!path || !*path || file) return false;
    target = path;
    // Exclusive creation under a fresh name, so no other file is clobbered.
    for (int attempt = 0; attempt < 100; attempt++) {
        std::string name = target + ".tmp" + std::to_string(GetCurrentProcessId()) + "_" + std::to_string(attempt);
        HANDLE h = CreateFileA(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (h == INVALID_HANDLE_VALUE) {
            if (GetLastError() == ERROR_FILE_EXISTS) continue;
            return false;
        }
        int fd = _open_osfhandle(reinterpret_cast<intptr_t>(h), _O_WRONLY | _O_BINARY);
        file = fd < 0 ? nullptr : _fdopen(fd, "wb");
        if (!file) {
            if (fd >= 0) _close(fd);
            else CloseHandle(h);
            remove(name.c_str());
            return false;
        }
        temp = name;
        return true;
    }
    return false;
}

bool SafeFile::Commit() {
    if (!file) return false;
    bool ok = fflush(file) == 0 && !ferror(file);
    ok = _commit(_fileno(file)) == 0 && ok;
    ok = fclose(file) == 0 && ok;
    file = nullptr;
    if (ok && MoveFileExA(temp.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        temp.clear();
        return true;
    }
    return false;
}
