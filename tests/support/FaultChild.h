#pragma once
// Runs a writer in a child process under a fault of the file system, so
// that limits, dropped privileges and a killed writer never touch the test
// process itself.
#include <functional>
#include <string>

enum class FsFault {
    FullDisk,        // a small tmpfs filled up (a file-size limit where mounting is not allowed)
    FailedWrite,     // every write past a few bytes fails (file-size limit)
    ReadOnlyFolder,  // the writer's folder is read-only (privileges dropped when root)
    Killed,          // the writer is killed while it writes (file-size limit, default signal)
};

// Readable name of a fault, for test messages.
const char* FaultName(FsFault f);

// How the child ended.
struct ChildEnd {
    bool killed = false;   // by a signal
    int code = -1;         // exit code, when not killed
};

// Runs body in a child under the fault on folder and returns how it ended;
// body's result is the exit code. For FullDisk the folder's files are first
// moved onto a fresh tmpfs mounted over it for the child alone (when the
// system allows that), which is then filled before body runs.
ChildEnd RunUnderFault(FsFault fault, const std::string& folder, const std::function<int()>& body);

// Names of the files in a folder (not . and ..), sorted.
std::string FolderListing(const std::string& folder);
