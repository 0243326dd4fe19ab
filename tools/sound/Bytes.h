#pragma once
#include <cstdint>
#include <string>
#include <vector>

// Little helpers shared by the file writers.
using Bytes = std::vector<uint8_t>;

// Appends v as 2 or 4 little-endian bytes.
void PutLE16(Bytes& out, uint32_t v);
void PutLE32(Bytes& out, uint32_t v);
// Appends v as 2 or 4 big-endian bytes (MIDI files).
void PutBE16(Bytes& out, uint32_t v);
void PutBE32(Bytes& out, uint32_t v);
// Appends the four characters of a chunk id.
void PutTag(Bytes& out, const char* tag);

// Writes the bytes to path, replacing the file; false on any failure.
bool WriteFileBytes(const std::string& path, const Bytes& data);
