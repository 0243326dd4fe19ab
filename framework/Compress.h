#pragma once
#include <cstdio>
#include <cstdint>
#include <cstddef>

// Capacity of the packer's buffer, also the largest block read into it.
constexpr unsigned PACK_SIZE = 2500000;

// The one serialisation buffer of the program with its LZARI coder.
// Every file in the game's own format passes through it. Results of file
// operations are 0 or a string-table error number (282 open, 284 read,
// 286 checksum/signature, 288 create, 289 write).
class CPacker {
public:
    CPacker();

    // Empties the buffer: length 0, cursor 0.
    void InitBuffer();
    // Moves the cursor; zero-fills and extends the length when pos is past it.
    void SeekTo(unsigned pos);
    // Little-endian stores at the cursor; they extend the length.
    void WriteB(unsigned char v);
    void WriteW(unsigned short v);
    void WriteD(unsigned int v);
    // Little-endian loads at the cursor; past the length they give 0 and mark the buffer.
    unsigned char ReadB();
    unsigned short ReadW();
    unsigned int ReadD();
    // Copies n bytes out of / into the buffer at the cursor (null src only advances).
    void Read(void* dst, unsigned n);
    void Write(const void* src, unsigned n);
    // Copies the whole valid content (from the start) to dst.
    void BufferCopy(unsigned char* dst);

    // Whole file into / out of the buffer, no packing.
    unsigned ReadBufferPure(const char* path);
    unsigned WriteBufferPure(const char* path);
    // Packed block at the main library's current position.
    unsigned ReadBuffer();
    // Packed block at a stream's current position.
    unsigned ReadBuffer(FILE* stream);
    // Packed file (null path: the main library, as ReadBuffer()).
    unsigned ReadBuffer(const char* path, const char* signature = nullptr);
    // Packed block decoded into a new array (length + 3 bytes, caller frees with delete[]).
    unsigned char* ExpandToRam(FILE* stream);
    // The buffer's content as a packed file.
    unsigned WriteBuffer(const char* path);
    // Never used: the library is built by the tools.
    void MakeMediaLibrary() {}

    // True when a read went past the valid length since the last reset.
    bool Overrun() const { return overrun; }
    // Clears the overrun mark; loaders call it to start a fresh check.
    void ClearOverrun() { overrun = false; }
    unsigned Length() const { return length; }
    unsigned Cursor() const { return cursor; }
    const unsigned char* Data() const { return data; }
    unsigned char* Data() { return data; }

    // Coder entry points (used by the block transfers and the library builder).
    void Encode();
    void Decode();
    // The checksum of n bytes at p, which must have 3 readable bytes after n.
    static uint32_t Checksum(const unsigned char* p, size_t n, uint32_t seed);
    // The stream and target of the coder for one operation.
    FILE* infile = nullptr;
    FILE* outfile = nullptr;

    unsigned length = 0;
private:
    unsigned ReadBufCore();
    unsigned Valid() const { return length < PACK_SIZE ? length : PACK_SIZE; }
    bool Fits(unsigned n) const { return cursor <= PACK_SIZE && n <= PACK_SIZE - cursor; }
    void Stored(unsigned n);

    // LZARI steps.
    void InitTree();
    void InsertNode(int r);
    void DeleteNode(int p);
    void StartModel();
    void UpdateModel(int sym);
    void SumModel();
    unsigned Cum(int sym) const { return unsigned(group_cum[sym >> 3] + sym_cum[sym]); }
    int FindSymbol(unsigned x) const;
    int FirstOfRun(int sym) const;
    void PutBits(uint32_t bits, int n);
    void PutRun(int bit, int n);
    void Output(int bit);
    void EncodeChar(int c);
    void EncodePosition(int pos);
    void EncodeEnd();
    void EncodeNormalise();
    void DecodeNormalise();
    void FreshRing();
    uint32_t GetBits(int n);
    void CopyMatch(int from, int to, int n, unsigned char* dst);
    int DecodeChar();
    int DecodePosition();

    unsigned char data[PACK_SIZE + 3];
    unsigned cursor = 0;
    bool overrun = false;   // a read went past the length
    bool refused = false;   // a write past the capacity was refused

    // Coder state.
    static constexpr int N = 4096, F = 64, THRESHOLD = 2, NIL = N;
    static constexpr int N_CHAR = 256 - THRESHOLD + F;
    static constexpr int M = 15;
    static constexpr uint32_t Q1 = 1u << M, Q2 = 2 * Q1, Q3 = 3 * Q1, Q4 = 4 * Q1;
    static constexpr int MAX_CUM = Q1 - 1;
    unsigned char text_buf[N + F - 1];
    int match_position = 0, match_length = 0;
    int shifts = 0;
    int lson[N + 1], rson[N + 257], dad[N + 1];
    // The symbol model in groups of 8 slots: the cumulative frequency of
    // symbol s is group_cum[s / 8] (the frequencies of the later groups) plus
    // sym_cum[s] (those of the later symbols of its own group). All fit 16
    // bits (the total stays below 32768); slot 319 is padding and stays 0.
    static constexpr int SYM_SLOTS = 320, SYM_GROUPS = SYM_SLOTS / 8;
    int char_to_sym[N_CHAR], sym_to_char[N_CHAR + 1];
    alignas(16) int16_t sym_freq[SYM_SLOTS], sym_cum[SYM_SLOTS], group_cum[SYM_GROUPS];
    int saved_char_to_sym[N_CHAR], saved_sym_to_char[N_CHAR + 1];
    alignas(16) int16_t saved_sym_freq[SYM_SLOTS], saved_sym_cum[SYM_SLOTS], saved_group_cum[SYM_GROUPS];
    // Bits on their way in (next bit at the top) or out (next bit at the bottom).
    uint64_t bitbuf = 0;
    int bitcount = 0;
    uint32_t low = 0, high = Q4, value = 0;
    unsigned bufpos = 0;
    unsigned char* target = data;   // decode target (buffer or allocation)
};

extern CPacker pack;
