/*
 * Lists directories, manages files and sleeps through POSIX calls on behalf of the application
 * object. A listing lives in findscan: FindFile opens the current directory and hands over to
 * FindNext, which leaves one entry at a time in findname and findattr until the directory runs
 * out.
 */
#include "Kernel.h"
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>
#include <ctime>

namespace {
DIR* Scan(void* handle) { return static_cast<DIR*>(handle); }
}  // namespace

bool CVelmarApp::FindFile() {
    // A listing abandoned halfway still holds its handle, so it is closed before a new one starts.
    if (findscan) {
        closedir(Scan(findscan));
        findscan = nullptr;
    }
    findscan = opendir(".");
    if (!findscan) return false;
    return FindNext();
}

bool CVelmarApp::FindNext() {
    if (!findscan) return false;
    // An entry whose status cannot be read (a broken link, say) is skipped
    // rather than cutting the listing short.
    while (dirent* entry = readdir(Scan(findscan))) {
        struct stat st;
        // The bare name resolves against the current directory, so ChangeDirectory must not be
        // called between two steps of a listing.
        if (stat(entry->d_name, &st) != 0) continue;
        std::snprintf(findname, sizeof findname, "%s", entry->d_name);
        findattr = S_ISDIR(st.st_mode) ? 0x10 : 0;
        return true;
    }
    closedir(Scan(findscan));
    // Cleared so that a further FindNext returns false instead of reading a closed handle.
    findscan = nullptr;
    return false;
}

bool CVelmarApp::ChangeDirectory(const char* path, bool create) {
    if (!path) return false;
    // The result is ignored because the folder may already exist; chdir alone decides success.
    if (create) mkdir(path, 0750);
    return chdir(path) == 0;
}

char* CVelmarApp::CurrentDirectory(char* buffer, unsigned size) {
    if (!buffer || size == 0) return nullptr;
    if (!getcwd(buffer, size)) {
        buffer[0] = 0;
        return nullptr;
    }
    return buffer;
}

bool CVelmarApp::RenameFile(const char* from, const char* to) {
    return from && to && std::rename(from, to) == 0;
}

bool CVelmarApp::DeleteFile(const char* path) { return path && unlink(path) == 0; }

bool CVelmarApp::RemoveDirectory(const char* path) { return path && rmdir(path) == 0; }

bool CVelmarApp::PathExists(const char* path) {
    struct stat st;
    // lstat does not follow links, so a dangling link counts as existing.
    return path && lstat(path, &st) == 0;
}

bool CVelmarApp::FileAttr(const char* path, bool writable) {
    return path && chmod(path, writable ? 0644 : 0444) == 0;
}

void CVelmarApp::Delay(unsigned milliseconds) {
    // nanosleep wants the nanoseconds below one second: 1500 ms becomes 1 s and 500000000 ns.
    timespec ts{static_cast<time_t>(milliseconds / 1000), static_cast<long>(milliseconds % 1000) * 1000000L};
    nanosleep(&ts, nullptr);
}

void CVelmarApp::AddToRecentFiles(const char*) {}

void CVelmarApp::RegFileType(const char*) {}
