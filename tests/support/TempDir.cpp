/*
 * Gives tests a scratch folder as working directory, whole-file reads and writes, and a known
 * state for MediaRef. The working directory belongs to the whole process, so nested TempDir
 * objects must end in reverse order of their creation.
 */
#include "TempDir.h"
#include <cstring>
#include "Library.h"
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <unistd.h>

TempDir::TempDir() {
    char tmpl[] = "/tmp/mirelode-test-XXXXXX";
    char* made = mkdtemp(tmpl);
    dir = made ? made : "/tmp";
    char cwd[4096];
    if (getcwd(cwd, sizeof cwd)) previous = cwd;
    if (chdir(dir.c_str()) != 0) std::abort();
}

TempDir::~TempDir() {
    // Step out before deleting, so the process is not left in a removed folder.
    if (!previous.empty() && chdir(previous.c_str()) != 0) std::abort();
    // With an error code remove_all reports failure without throwing out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}

std::string ReadWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteWholeFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

namespace {
// MediaRef is constant-initialised, so this copy, made during dynamic
// initialisation, sees the compiled table.
struct CompiledTable {
    uint32_t table[MEDIA_COUNT];
    CompiledTable() { std::memcpy(table, MediaRef, sizeof table); }
};
const CompiledTable compiled;
}  // namespace

const unsigned* CompiledMediaRef() { return compiled.table; }

void UsePreparedMediaRef() {
    // Restoring the compiled values first gives the unscrambling the same input on each call.
    std::memcpy(MediaRef, compiled.table, sizeof compiled.table);
    UnscrambleMediaRef(MediaRef);
}
