#pragma once
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

// Helpers shared by the data-library builder's readers and writers.

using Bytes = std::vector<uint8_t>;

// A malformed or missing input; the message names the file and line.
class AssetError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Throws an AssetError "file:line: message" (line 0: no line).
[[noreturn]] void Fail(const std::string& file, unsigned line, const std::string& message);
// Whole contents of a file; fails when it cannot be read.
std::string ReadText(const std::string& path);
// Whole contents of a file as bytes; false when it does not exist.
bool ReadBytes(const std::string& path, Bytes& out);
// True when the path names an existing file or folder.
bool Exists(const std::string& path);
// Names of the regular files in a folder, sorted bytewise.
std::vector<std::string> ListFiles(const std::string& folder);
// Writes bytes to a file (temporary file, then rename); fails on any error.
void WriteFileAtomic(const std::string& path, const std::string& bytes);

// Little-endian stores into a byte vector and into a fixed buffer.
void Put16(Bytes& b, uint16_t v);
void Put32(Bytes& b, uint32_t v);
void Store32(uint8_t* p, uint32_t v);
uint32_t Load32(const uint8_t* p);
uint16_t Load16(const uint8_t* p);

// The text split into lines (LF ends a line, a CR before it is dropped).
std::vector<std::string> SplitLines(const std::string& text);
// The text without blanks at both ends.
std::string Trim(const std::string& s);
// Parses a decimal or 0x-hexadecimal number; false when it is not one.
bool ParseNumber(const std::string& s, uint32_t& out);
