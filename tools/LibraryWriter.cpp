#include "LibraryWriter.h"
#include "Compress.h"
#include "Kernel.h"
#include "Library.h"
#include <cstring>

LibraryWriter::LibraryWriter(const std::string& target) : path(target), temp(target + ".tmp") {
    out = fopen(temp.c_str(), "wb");
    if (!out) Fail(path, 0, "cannot create the library");
    fwrite(AppName, 1, strlen(AppName), out);
    unsigned char version[4] = {LIBRARY_VERSION, 0, 0, 0};
    fwrite(version, 1, 4, out);
    table[MEDIA_END] = MEDIA_ENDMARK;
}

LibraryWriter::~LibraryWriter() {
    if (out) {
        fclose(out);
        remove(temp.c_str());
    }
}

uint32_t LibraryWriter::Start(unsigned index) {
    long at = ftell(out);
    if (at <= 0 || at >= long(MEDIA_SECOND)) Fail(path, 0, "the library outgrew its offsets");
    table.at(index) = uint32_t(at);
    return uint32_t(at);
}

// Checksum, length and the LZARI stream of the game's own packer.
void LibraryWriter::Block(const Bytes& data, const std::string& source) {
    if (data.size() > PACK_SIZE) Fail(source, 0, "the item is larger than the packer's 2,500,000 bytes");
    unsigned n = unsigned(data.size());
    pack.InitBuffer();
    pack.Write(data.data(), n);
    memset(pack.Data() + n, 0, 3);
    uint32_t sum = CPacker::Checksum(pack.Data(), n, 0);
    unsigned char head[8];
    Store32(head, sum);
    Store32(head + 4, n);
    fwrite(head, 1, 8, out);
    pack.outfile = out;
    pack.Encode();
    pack.outfile = nullptr;
}

void LibraryWriter::Packed(unsigned index, const Bytes& data, const std::string& source) {
    Start(index);
    Block(data, source);
}

void LibraryWriter::Sheet(unsigned index, const ::Sheet& sheet, const std::string& source) {
    Start(index);
    unsigned char size[8];
    Store32(size, sheet.width);
    Store32(size + 4, sheet.height);
    fwrite(size, 1, 8, out);
    Block(sheet.pixels, source);
}

void LibraryWriter::Raw(unsigned index, const Bytes& data) {
    Start(index);
    fwrite(data.data(), 1, data.size(), out);
}

void LibraryWriter::Finish() {
    bool ok = !ferror(out);
    ok = fclose(out) == 0 && ok;
    out = nullptr;
    if (!ok || rename(temp.c_str(), path.c_str()) != 0) {
        remove(temp.c_str());
        Fail(path, 0, "write error");
    }
}

std::string MediaTableSource(const std::array<uint32_t, 218>& table) {
    std::string s =
        "// Made by mkdata together with the data library it locates; do not edit.\n"
        "#include \"Library.h\"\n\n"
        "uint32_t MediaRef[MEDIA_COUNT] = {\n";
    char word[16];
    for (unsigned i = 0; i < MEDIA_COUNT; i++) {
        uint32_t v = table[i];
        if (i != 0 && i != MEDIA_END && v != 0) v = ScrambleMediaEntry(i, v);
        std::snprintf(word, sizeof word, "0x%08Xu,", v);
        s += (i % 6 == 0) ? "    " : " ";
        s += word;
        if (i % 6 == 5 || i + 1 == MEDIA_COUNT) s += "\n";
    }
    return s + "};\n";
}
