#include "SafeFile.h"
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

SafeFile::~SafeFile() {
    if (file) fclose(file);
    if (!temp.empty()) remove(temp.c_str());
}

bool SafeFile::Open(const char* path) {
    if (!path || !*path || file) return false;
    target = path;
    // Exclusive creation under a fresh name, so no other file is clobbered.
    for (int attempt = 0; attempt < 100; attempt++) {
        std::string name = target + ".tmp" + std::to_string(getpid()) + "_" + std::to_string(attempt);
        int fd = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0666);
        if (fd < 0) {
            if (errno == EEXIST) continue;
            return false;
        }
        file = fdopen(fd, "wb");
        if (!file) {
            close(fd);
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
    ok = fsync(fileno(file)) == 0 && ok;
    ok = fclose(file) == 0 && ok;
    file = nullptr;
    if (ok && rename(temp.c_str(), target.c_str()) == 0) {
        temp.clear();
        return true;
    }
    return false;
}
