#include "SafeFile.h"
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>
#include <set>

namespace {

// Temporaries this process is writing now: with a reused process id, only
// these of its own id are alive.
std::set<std::string>& Writing() {
    static std::set<std::string> names;
    return names;
}

const char TEMP_MARK[] = ".tmp";

// The process id in a temporary name "<file>.tmp<pid>_<n>"; 0 when the name
// is not one (for base, the target's own name; empty for any target).
long TempOwner(const char* name, const std::string& base) {
    const char* mark = std::strstr(name, TEMP_MARK);
    const char* last = nullptr;
    while (mark) {
        last = mark;
        mark = std::strstr(mark + 1, TEMP_MARK);
    }
    if (!last || last == name) return 0;
    if (!base.empty() && (size_t(last - name) != base.size() || base.compare(0, base.size(), name, base.size()) != 0))
        return 0;
    char* end = nullptr;
    long pid = std::strtol(last + sizeof TEMP_MARK - 1, &end, 10);
    if (pid <= 0 || end == last + sizeof TEMP_MARK - 1 || *end != '_') return 0;
    const char* n = end + 1;
    if (!*n) return 0;
    for (; *n; n++)
        if (*n < '0' || *n > '9') return 0;
    return pid;
}

// True when the writer of a temporary no longer runs.
bool Dead(long pid, const std::string& path) {
    if (pid == long(getpid())) return Writing().count(path) == 0;
    return kill(pid_t(pid), 0) != 0 && errno == ESRCH;
}

void SplitPath(const std::string& path, std::string& dir, std::string& base) {
    size_t slash = path.rfind('/');
    dir = slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
    base = slash == std::string::npos ? path : path.substr(slash + 1);
}

// A path in the form the folder sweep builds.
std::string Key(const std::string& path) {
    std::string dir, base;
    SplitPath(path, dir, base);
    return dir + "/" + base;
}

// Removes the temporaries of base in dir (any file's when base is empty)
// whose writer was killed before it could finish.
void Sweep(const std::string& dir, const std::string& base) {
    DIR* d = opendir(dir.c_str());
    if (!d) return;
    while (dirent* e = readdir(d)) {
        long pid = TempOwner(e->d_name, base);
        std::string path = dir + "/" + e->d_name;
        if (pid && Dead(pid, path)) unlink(path.c_str());
    }
    closedir(d);
}

}  // namespace

void RemoveStaleTemporaries(const char* folder) {
    if (folder && *folder) Sweep(folder, "");
}

SafeFile::~SafeFile() {
    if (file) fclose(file);
    if (!temp.empty()) {
        remove(temp.c_str());
        Writing().erase(Key(temp));
    }
}

bool SafeFile::Open(const char* path) {
    if (!path || !*path || file) return false;
    target = path;
    std::string dir, base;
    SplitPath(target, dir, base);
    if (base.empty()) return false;
    // What a killed writer of this file left is of no use to anyone.
    Sweep(dir, base);
    // Exclusive creation under a fresh name, so no other file is clobbered.
    for (int attempt = 0; attempt < 100; attempt++) {
        std::string name = target + TEMP_MARK + std::to_string(getpid()) + "_" + std::to_string(attempt);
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
        Writing().insert(Key(temp));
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
        Writing().erase(Key(temp));
        temp.clear();
        return true;
    }
    return false;
}
