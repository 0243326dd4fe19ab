#pragma once
#include "Media.h"
#include "ToolIO.h"
#include <array>
#include <cstdio>
#include <string>

// Writes the data library: signature, version 13, then the items, and
// keeps the offset of each item for the program's MediaRef table.
class LibraryWriter {
public:
    // Starts the library at a temporary file beside path.
    explicit LibraryWriter(const std::string& path);
    ~LibraryWriter();
    LibraryWriter(const LibraryWriter&) = delete;
    LibraryWriter& operator=(const LibraryWriter&) = delete;

    // An item stored as a packed block.
    void Packed(unsigned index, const Bytes& data, const std::string& source);
    // A sprite sheet: width, height, then its pixels as a packed block.
    void Sheet(unsigned index, const ::Sheet& sheet, const std::string& source);
    // An item stored as it is (the JPEG pictures).
    void Raw(unsigned index, const Bytes& data);
    // Closes the file and puts it in place.
    void Finish();

    // Offsets of the items; 0 for absent ones, the end marker at 217.
    const std::array<uint32_t, 218>& Table() const { return table; }

private:
    uint32_t Start(unsigned index);
    void Block(const Bytes& data, const std::string& source);

    std::string path, temp;
    FILE* out = nullptr;
    std::array<uint32_t, 218> table{};
};

// The C++ source of the scrambled MediaRef table for these offsets.
std::string MediaTableSource(const std::array<uint32_t, 218>& table);
