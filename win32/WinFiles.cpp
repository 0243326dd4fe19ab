// Files, folders and the shell on Win32. Names from the system are copied
// with a bound; paths are handed over as the callers give them.
#include "WinApi.h"
#include <shlobj.h>
#include <cstdio>
#include <cstring>
#include "Compress.h"
#include "Kernel.h"
#include "RegText.h"

namespace {

// The application object keeps the scan handle as a plain void pointer, so it is cast back for
// each system call.
HANDLE Search(void* h) { return static_cast<HANDLE>(h); }

void Keep(const WIN32_FIND_DATAA& d) {
    std::snprintf(theApp.findname, sizeof theApp.findname, "%.*s", static_cast<int>(sizeof d.cFileName), d.cFileName);
    // Only the folder bit is kept, as 0x10; a read-only or hidden file gives 0 like a plain one.
    theApp.findattr = (d.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) ? 0x10 : 0;
}

// Clearing the handle after closing makes a second call harmless, so the scan can be ended from
// several places.
void EndSearch() {
    if (theApp.findscan) FindClose(Search(theApp.findscan));
    theApp.findscan = nullptr;
}

}  // namespace

// Starts a scan of the current directory, closing an earlier one first so that its handle does not
// leak. The first match is in findname on return and must be read before FindNext replaces it.
bool CVelmarApp::FindFile() {
    EndSearch();
    WIN32_FIND_DATAA d = {};
    HANDLE h = FindFirstFileA("*.*", &d);
    if (h == INVALID_HANDLE_VALUE) return false;
    findscan = h;
    Keep(d);
    return true;
}

// Running out of entries closes the scan, so later calls return false until FindFile starts a new
// one.
bool CVelmarApp::FindNext() {
    if (!findscan) return false;
    WIN32_FIND_DATAA d = {};
    if (FindNextFileA(Search(findscan), &d)) {
        Keep(d);
        return true;
    }
    EndSearch();
    return false;
}

bool CVelmarApp::ChangeDirectory(const char* path, bool create) {
    if (!path) return false;
    // The result is not checked: creation fails for a folder that already exists, and the change
    // of directory decides the outcome.
    if (create) CreateDirectoryA(path, nullptr);
    return SetCurrentDirectoryA(path) != 0;
}

char* CVelmarApp::CurrentDirectory(char* buffer, unsigned size) {
    if (!buffer || size == 0) return nullptr;
    // A folder longer than the buffer is no folder at all.
    DWORD n = GetCurrentDirectoryA(size, buffer);
    // On success the count leaves out the terminator; when the buffer is too small it is the size
    // needed, terminator included. For C:\Games a size of 9 returns 8 and passes, while a size of
    // 8 returns 9 and fails.
    if (n == 0 || n >= size) {
        buffer[0] = 0;
        return nullptr;
    }
    return buffer;
}

bool CVelmarApp::RenameFile(const char* from, const char* to) { return from && to && MoveFileA(from, to) != 0; }

bool CVelmarApp::DeleteFile(const char* path) { return path && ::DeleteFileA(path) != 0; }

bool CVelmarApp::RemoveDirectory(const char* path) { return path && ::RemoveDirectoryA(path) != 0; }

bool CVelmarApp::PathExists(const char* path) {
    return path && GetFileAttributesA(path) != INVALID_FILE_ATTRIBUTES;
}

bool CVelmarApp::FileAttr(const char* path, bool writable) {
    if (!path) return false;
    DWORD a = GetFileAttributesA(path);
    if (a == INVALID_FILE_ATTRIBUTES) return false;
    // The other attributes are carried over, because SetFileAttributesA replaces the whole set.
    a = writable ? (a & ~static_cast<DWORD>(FILE_ATTRIBUTE_READONLY)) : (a | FILE_ATTRIBUTE_READONLY);
    return SetFileAttributesA(path, a) != 0;
}

void CVelmarApp::Delay(unsigned milliseconds) { Sleep(milliseconds); }

uint32_t CVelmarApp::CopyFile(const char* from, const char* to) {
    if (!from || !to) return 282;
    // Any existing target is never overwritten.
    if (GetFileAttributesA(to) != INVALID_FILE_ATTRIBUTES) return 292;
    // The high half is tested too, as a file of 4 GB plus 10 bytes has a low half of just 10.
    WIN32_FILE_ATTRIBUTE_DATA a;
    // The copy passes through pack: a larger source would be cut short.
    if (GetFileAttributesExA(from, GetFileExInfoStandard, &a) && (a.nFileSizeHigh || a.nFileSizeLow > PACK_SIZE))
        return 284;
    uint32_t err = pack.ReadBufferPure(from);
    if (err) return err;
    // CREATE_NEW fails if the target has appeared since the check above, and that case returns the
    // same 292.
    HANDLE h = CreateFileA(to, GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) return GetLastError() == ERROR_FILE_EXISTS ? 292 : 288;
    DWORD done = 0;
    bool ok = WriteFile(h, pack.Data(), static_cast<DWORD>(pack.Length()), &done, nullptr) && done == pack.Length();
    // CloseHandle stands first so that it runs even after a failed write; the file was opened
    // without sharing and could not be deleted while open.
    ok = CloseHandle(h) && ok;
    if (ok) return 0;
    ::DeleteFileA(to);  // no half-written copy is left behind
    return 289;
}

void CVelmarApp::AddToRecentFiles(const char* path) {
    if (path) SHAddToRecentDocs(SHARD_PATHA, path);
}
