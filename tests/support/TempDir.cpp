#include "TempDir.h"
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
    if (!previous.empty() && chdir(previous.c_str()) != 0) std::abort();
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
