#pragma once
#include <cstdio>
#include <string>

// A file written in full or not at all: the data goes to a temporary file
// beside the target ("<target>.tmp<pid>_<n>"), which replaces the target
// only when every write and the close succeeded. A full disk never destroys
// the old file; a temporary that a killed writer left behind is removed by
// the next write of the same file.
class SafeFile {
public:
    SafeFile() = default;
    SafeFile(const SafeFile&) = delete;
    SafeFile& operator=(const SafeFile&) = delete;
    // Removes the temporary file unless Commit succeeded.
    ~SafeFile();

    // Creates the temporary file for the target path; false when it cannot.
    bool Open(const char* path);
    // The stream to write to.
    FILE* Stream() const { return file; }
    // Checks the stream, closes it and renames it over the target.
    bool Commit();

private:
    FILE* file = nullptr;
    std::string target, temp;
};

// Removes from a folder every temporary file whose writer no longer runs.
void RemoveStaleTemporaries(const char* folder);
