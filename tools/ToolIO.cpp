/*
 * Loads, lists, writes and parses the files the builder works with. Contents are handled whole: a
 * file is read completely into memory, where it can be split, trimmed and turned into numbers.
 * Hard errors leave through Fail as an exception, while a false result or an empty list leaves the
 * decision to the caller. No function keeps state between calls.
 */
#include "ToolIO.h"
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <sys/stat.h>

void Fail(const std::string& file, unsigned line, const std::string& message) {
    std::string where = file;
    if (line) where += ":" + std::to_string(line);
    throw AssetError(where + ": " + message);
}

// False stands for any failed open, and out is then untouched. An error after the open throws
// instead.
bool ReadBytes(const std::string& path, Bytes& out) {
    FILE* f = fopen(path.c_str(), "rb");
    if (!f) return false;
    out.clear();
    unsigned char buf[65536];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, f)) > 0) out.insert(out.end(), buf, buf + n);
    bool bad = ferror(f);
    fclose(f);
    if (bad) Fail(path, 0, "read error");
    return true;
}

std::string ReadText(const std::string& path) {
    Bytes b;
    if (!ReadBytes(path, b)) Fail(path, 0, "cannot open the file");
    return std::string(b.begin(), b.end());
}

bool Exists(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0;
}

// A folder that cannot be opened gives an empty list. The entries "." and ".." drop out because
// they are folders.
std::vector<std::string> ListFiles(const std::string& folder) {
    std::vector<std::string> names;
    DIR* d = opendir(folder.c_str());
    if (!d) return names;
    while (dirent* e = readdir(d)) {
        struct stat st;
        std::string full = folder + "/" + e->d_name;
        if (stat(full.c_str(), &st) == 0 && S_ISREG(st.st_mode)) names.push_back(e->d_name);
    }
    closedir(d);
    // readdir returns names in no fixed order, so sorting keeps the result repeatable.
    std::sort(names.begin(), names.end());
    return names;
}

void WriteFileAtomic(const std::string& path, const std::string& bytes) {
    // The temporary file lies beside the target, so rename stays within one file system and
    // replaces the old file in one step.
    std::string temp = path + ".tmp";
    FILE* f = fopen(temp.c_str(), "wb");
    if (!f) Fail(path, 0, std::string("cannot create: ") + strerror(errno));
    bool ok = fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // fclose writes out buffered data and can fail itself. It stands first so that it also runs
    // after a short fwrite.
    ok = fclose(f) == 0 && ok;
    if (!ok || rename(temp.c_str(), path.c_str()) != 0) {
        remove(temp.c_str());
        Fail(path, 0, "write error");
    }
}

void Put16(Bytes& b, uint16_t v) {
    b.push_back(uint8_t(v));
    b.push_back(uint8_t(v >> 8));
}

void Put32(Bytes& b, uint32_t v) {
    for (int i = 0; i < 4; i++) b.push_back(uint8_t(v >> (8 * i)));
}

void Store32(uint8_t* p, uint32_t v) {
    for (int i = 0; i < 4; i++) p[i] = uint8_t(v >> (8 * i));
}

uint32_t Load32(const uint8_t* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

uint16_t Load16(const uint8_t* p) { return uint16_t(p[0] | p[1] << 8); }

std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    // A final LF adds no empty line: "a\n\nb\n" gives "a", "" and "b".
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
        start = end + 1;
    }
    return lines;
}

std::string Trim(const std::string& s) {
    size_t a = s.find_first_not_of(" \t");
    if (a == std::string::npos) return "";
    size_t b = s.find_last_not_of(" \t");
    return s.substr(a, b - a + 1);
}

// Signs and blanks are refused, and out is set only on success.
bool ParseNumber(const std::string& s, uint32_t& out) {
    if (s.empty()) return false;
    int base = 10;
    size_t i = 0;
    // A bare "0x" is too short for this test and fails at the x as a decimal number.
    if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
        base = 16;
        i = 2;
    }
    uint64_t v = 0;
    for (; i < s.size(); i++) {
        int d;
        char c = s[i];
        if (c >= '0' && c <= '9') d = c - '0';
        else if (base == 16 && c >= 'a' && c <= 'f') d = c - 'a' + 10;
        else if (base == 16 && c >= 'A' && c <= 'F') d = c - 'A' + 10;
        else return false;
        v = v * base + d;
        // Testing after each digit keeps v below 2^32, so the next multiplication cannot overflow
        // 64 bits.
        if (v > 0xFFFFFFFFull) return false;
    }
    out = uint32_t(v);
    return true;
}
