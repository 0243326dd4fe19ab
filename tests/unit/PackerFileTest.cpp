// Raw and packed file transfers, their error numbers and the damage cases.
#include <gtest/gtest.h>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include "Compress.h"
#include "Kernel.h"
#include "TempDir.h"

namespace {

// The eight bytes that begin a packed block: checksum, then unpacked length, each with its lowest
// byte first. A length of 11 becomes 0B 00 00 00.
std::string Header(uint32_t checksum, uint32_t length) {
    std::string h;
    for (int i = 0; i < 4; i++) h += char(checksum >> (8 * i));
    for (int i = 0; i < 4; i++) h += char(length >> (8 * i));
    return h;
}

// Leaves the cursor at the end of the bytes, not at the start.
void Fill(const std::string& bytes) {
    pack.InitBuffer();
    pack.Write(bytes.data(), unsigned(bytes.size()));
}

// Built from pointer and length, so zero bytes in the buffer do not cut the text short.
std::string Content() { return std::string(reinterpret_cast<const char*>(pack.Data()), pack.Length()); }

class PackerFile : public ::testing::Test {
protected:
    // Gives each test a working folder of its own, which is why the tests use bare file names.
    TempDir tmp;
    void SetUp() override { pack.InitBuffer(); }
};

// The length 11 is given because the literal alone would end at its zero byte, after five
// characters. Reading puts the cursor back at 0.
TEST_F(PackerFile, PureRoundTrip) {
    Fill(std::string("hello\0world", 11));
    ASSERT_EQ(pack.WriteBufferPure("raw.bin"), 0u);
    EXPECT_EQ(ReadWholeFile("raw.bin"), Content());
    pack.InitBuffer();
    ASSERT_EQ(pack.ReadBufferPure("raw.bin"), 0u);
    EXPECT_EQ(Content(), std::string("hello\0world", 11));
    EXPECT_EQ(pack.Cursor(), 0u);
}

// A missing file gives 282, while a folder is found but cannot be read and gives 284.
TEST_F(PackerFile, PureReadErrors) {
    EXPECT_EQ(pack.ReadBufferPure("missing.bin"), 282u);
    mkdir("folder", 0750);
    EXPECT_EQ(pack.ReadBufferPure("folder"), 284u);
    EXPECT_EQ(pack.Length(), 0u);
}

// A file larger than the buffer is cut without an error, so the return value does not show the
// loss.
TEST_F(PackerFile, PureReadCutsAtCapacity) {
    WriteWholeFile("big.bin", std::string(3000000, 'x'));
    EXPECT_EQ(pack.ReadBufferPure("big.bin"), 0u);
    EXPECT_EQ(pack.Length(), PACK_SIZE);
}

// The file begins with 35 characters of AppName and a zero, 36 bytes in all. The block header
// takes bytes 36 to 43, so even an empty buffer gives at least 44.
TEST_F(PackerFile, PackedRoundTripOfEmptyBuffer) {
    ASSERT_EQ(pack.WriteBuffer("empty.mlv"), 0u);
    std::string f = ReadWholeFile("empty.mlv");
    ASSERT_GE(f.size(), 44u);
    EXPECT_EQ(f.substr(0, 35), std::string(AppName));
    EXPECT_EQ(f[35], '\0');
    EXPECT_EQ(f.substr(36, 8), Header(0, 0));
    // Makes the buffer non-empty, so the length of 0 below must come from the read.
    pack.WriteB(1);
    EXPECT_EQ(pack.ReadBuffer("empty.mlv"), 0u);
    EXPECT_EQ(pack.Length(), 0u);
}

// The signature is checked before the buffer is touched: contents and cursor survive a file of the
// wrong kind.
TEST_F(PackerFile, WrongSignatureLeavesBufferAlone) {
    Fill("payload");
    ASSERT_EQ(pack.WriteBuffer("a.mlv"), 0u);
    std::string f = ReadWholeFile("a.mlv");
    f[0] = 'X';
    WriteWholeFile("a.mlv", f);
    Fill("keep me");
    pack.SeekTo(3);
    EXPECT_EQ(pack.ReadBuffer("a.mlv"), 286u);
    EXPECT_EQ(Content(), "keep me");
    EXPECT_EQ(pack.Cursor(), 3u);
}

TEST_F(PackerFile, AlteredChecksumGives286AndEmptyBuffer) {
    Fill("some level data");
    ASSERT_EQ(pack.WriteBuffer("a.mlv"), 0u);
    std::string f = ReadWholeFile("a.mlv");
    // Byte 36 is the lowest byte of the stored checksum. The mismatch shows only after decoding,
    // so here the old contents are gone and the buffer is left empty.
    f[36] ^= 1;
    WriteWholeFile("a.mlv", f);
    EXPECT_EQ(pack.ReadBuffer("a.mlv"), 286u);
    EXPECT_EQ(pack.Length(), 0u);
}

TEST_F(PackerFile, OpenErrors) {
    EXPECT_EQ(pack.ReadBuffer("nothing.mlv"), 282u);
    EXPECT_EQ(pack.ReadBuffer(static_cast<FILE*>(nullptr)), 282u);
    FILE* saved = theApp.lib;
    // Without an argument, or with a null path, ReadBuffer takes the open library instead, so both
    // calls fail while it is null.
    theApp.lib = nullptr;
    EXPECT_EQ(pack.ReadBuffer(), 282u);
    EXPECT_EQ(pack.ReadBuffer(static_cast<const char*>(nullptr)), 282u);
    theApp.lib = saved;
    EXPECT_EQ(pack.WriteBuffer("no/such/folder/x.mlv"), 288u);
    EXPECT_EQ(pack.WriteBufferPure("no/such/folder/x.bin"), 288u);
    EXPECT_EQ(pack.ExpandToRam(nullptr), nullptr);
}

// A block header declaring a length, then a little stream of zeros.
void WriteBlockHeader(const char* path, uint32_t declared) {
    WriteWholeFile(path, Header(0, declared) + std::string(16, '\0'));
}

// ReadBuffer is bound by PACK_SIZE, but ExpandToRam allocates its own memory and is not. Its
// position past 4000 of the 4104 bytes shows that it did read the stream.
TEST_F(PackerFile, OversizedBlockRefusedByBufferButNotByExpand) {
    // A stream long enough to decode to the declared length.
    WriteWholeFile("block.bin", Header(0, PACK_SIZE + 1) + std::string(4096, '\0'));
    FILE* f = fopen("block.bin", "rb");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(pack.ReadBuffer(f), 284u);
    EXPECT_EQ(pack.Length(), 0u);
    rewind(f);
    // It is decoded (to garbage); only the checksum rejects it.
    unsigned char* mem = pack.ExpandToRam(f);
    // After ExpandToRam, Length gives the declared size of the block, not the fill of the packer's
    // own buffer.
    EXPECT_EQ(pack.Length(), PACK_SIZE + 1);
    EXPECT_GT(ftell(f), 4000L);
    delete[] mem;
    fclose(f);
}

TEST_F(PackerFile, ExpandRefusesALengthTheStreamCannotProduce) {
    // 24 bytes declaring 60 MB (once a second of decoding), then the same
    // declaration inside a longer file that is still far too short.
    const size_t streams[] = {16, 4000};
    for (size_t n : streams) {
        WriteWholeFile("short.bin", Header(0, 60u << 20) + std::string(n, '\xFF'));
        FILE* f = fopen("short.bin", "rb");
        ASSERT_NE(f, nullptr);
        theApp.state = ST_TITLE;
        EXPECT_EQ(pack.ExpandToRam(f), nullptr) << n;
        // Only the header has been read, so the length was refused before any decoding.
        EXPECT_EQ(ftell(f), 8L) << n;
        // A refused length is an ordinary failure: it returns null and leaves the program's state
        // alone.
        EXPECT_EQ(theApp.state, uint32_t(ST_TITLE));
        fclose(f);
    }
}

// The largest length a header can hold. In 32 bits, adding even one spare byte to it wraps round
// to 0.
TEST_F(PackerFile, ExpandRefusesImpossibleLength) {
    WriteBlockHeader("huge.bin", 0xFFFFFFFF);
    FILE* f = fopen("huge.bin", "rb");
    ASSERT_NE(f, nullptr);
    theApp.state = ST_TITLE;
    EXPECT_EQ(pack.ExpandToRam(f), nullptr);
    EXPECT_EQ(theApp.state, uint32_t(ST_TITLE));
    fclose(f);
}

TEST_F(PackerFile, TruncatedHeaderIsARefusedBlock) {
    WriteWholeFile("short.bin", "\1\2\3");
    FILE* f = fopen("short.bin", "rb");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(pack.ReadBuffer(f), 284u);
    fclose(f);
}

// Packs bytes as a bare block at the start of a file.
void WriteBlock(const char* path, const std::string& bytes) {
    Fill(bytes);
    // A failed assertion here leaves only this helper; the calling test goes on.
    ASSERT_EQ(pack.WriteBuffer(path), 0u);
    // Cuts off the 36 bytes of signature, so the file starts with the block header as ExpandToRam
    // expects.
    WriteWholeFile(path, ReadWholeFile(path).substr(36));
}

TEST_F(PackerFile, ExpandToRamGivesTheBlockAndItsLength) {
    std::string text(1000, 'q');
    // Every seventh letter differs, so the text is not one single run: a at 0, h at 7, c at 28.
    for (size_t i = 0; i < text.size(); i += 7) text[i] = char('a' + i % 26);
    WriteBlock("block.bin", text);
    FILE* f = fopen("block.bin", "rb");
    ASSERT_NE(f, nullptr);
    unsigned char* mem = pack.ExpandToRam(f);
    fclose(f);
    ASSERT_NE(mem, nullptr);
    EXPECT_EQ(pack.Length(), text.size());
    EXPECT_EQ(std::string(reinterpret_cast<char*>(mem), text.size()), text);
    // Zero bytes follow the data, beyond the length reported. The caller owns the memory and frees
    // it with delete[].
    EXPECT_EQ(mem[text.size()], 0);
    EXPECT_EQ(mem[text.size() + 2], 0);
    delete[] mem;
}

// One byte is left, so the four-byte write is refused and the contents are incomplete. The packer
// remembers this, and WriteBuffer returns 289 without touching the file until InitBuffer starts
// afresh.
TEST_F(PackerFile, RefusedWriteFailsTheNextPackedWrite) {
    Fill("old content");
    ASSERT_EQ(pack.WriteBuffer("keep.mlv"), 0u);
    std::string before = ReadWholeFile("keep.mlv");
    pack.SeekTo(PACK_SIZE - 1);
    pack.WriteD(1);
    EXPECT_EQ(pack.WriteBuffer("keep.mlv"), 289u);
    EXPECT_EQ(ReadWholeFile("keep.mlv"), before);
    pack.InitBuffer();
    EXPECT_EQ(pack.WriteBuffer("keep.mlv"), 0u);
}

// A file-size limit makes writes fail the way a full disk does.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &old);
        // By default this signal ends the process. Ignored, it lets the write return an error that
        // the packer can report.
        oldHandler = signal(SIGXFSZ, SIG_IGN);
        struct rlimit lim = old;
        // Only the soft limit is lowered, since a process without privileges could not raise the
        // hard one again.
        lim.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &lim);
    }
    ~FileSizeLimit() {
        // The limit goes first: with the old handler back while it still held, a large write could
        // end the test run.
        setrlimit(RLIMIT_FSIZE, &old);
        signal(SIGXFSZ, oldHandler);
    }
private:
    struct rlimit old;
    void (*oldHandler)(int);
};

// True if the folder holds this one entry and nothing else, which also catches temporary files
// left by a failed write.
bool OnlyFileIs(const char* name) {
    int count = 0;
    bool found = false;
    for (auto& e : std::filesystem::directory_iterator(".")) {
        count++;
        found = found || e.path().filename() == name;
    }
    return found && count == 1;
}

TEST_F(PackerFile, FullDiskNeverDestroysTheTarget) {
    Fill("old content");
    ASSERT_EQ(pack.WriteBuffer("level.mlv"), 0u);
    std::string before = ReadWholeFile("level.mlv");
    std::string big(200000, 'z');
    // Scattered bytes pack badly, so the packed file also exceeds the limit of 4096 and both kinds
    // of write fail.
    for (size_t i = 0; i < big.size(); i++) big[i] = char((i * 2654435761u) >> 13);
    Fill(big);
    {
        FileSizeLimit limit(4096);
        EXPECT_EQ(pack.WriteBuffer("level.mlv"), 289u);
        EXPECT_EQ(pack.WriteBufferPure("level.mlv"), 289u);
    }
    EXPECT_EQ(ReadWholeFile("level.mlv"), before);
    EXPECT_TRUE(OnlyFileIs("level.mlv"));
}

}  // namespace
