#pragma once
#include <string>

// A fresh folder per test; the process enters it and leaves it again on
// destruction, so no test sees another test's files.
class TempDir {
public:
    TempDir();
    ~TempDir();
    const std::string& path() const { return dir; }
    // Full path of a file inside the folder.
    std::string file(const std::string& name) const { return dir + "/" + name; }
private:
    std::string dir;
    std::string previous;
};

// Whole contents of a file; empty when it cannot be read.
std::string ReadWholeFile(const std::string& path);
// Writes bytes to a file, replacing it.
void WriteWholeFile(const std::string& path, const std::string& bytes);

// MediaRef as the build compiled it (scrambled), copied before any test ran.
const unsigned* CompiledMediaRef();
// Puts MediaRef as an opened library leaves it, whatever earlier tests did
// to the table or to its one-time unscrambling.
void UsePreparedMediaRef();
