#pragma once
#include <cstdint>
#include <cstdio>

// The packer's coder as it was first written, a straight port of the
// published LZARI with this program's parameters (ring 4096, longest match
// 64, bits least significant first). The coder benchmark runs it beside
// the packer's own coder on the same inputs: the figures are read as
// ratios, and both must give the same streams.
class CPlainLzari {
public:
    CPlainLzari();
    // Codes n bytes at src onto out with putc.
    void Encode(const unsigned char* src, unsigned n, FILE* out);
    // Decodes n bytes from in (getc) into dst.
    void Decode(FILE* in, unsigned char* dst, unsigned n);

private:
    static constexpr int N = 4096, F = 64, THRESHOLD = 2, NIL = N;
    static constexpr int N_CHAR = 256 - THRESHOLD + F;
    static constexpr int M = 15;
    static constexpr uint32_t Q1 = 1u << M, Q2 = 2 * Q1, Q3 = 3 * Q1, Q4 = 4 * Q1;
    static constexpr int MAX_CUM = Q1 - 1;

    void InitTree();
    void InsertNode(int r);
    void DeleteNode(int p);
    void StartModel();
    void StartSymbols();
    void UpdateModel(int sym);
    void PutBit(int bit);
    void Output(int bit);
    void EncodeChar(int c);
    void EncodePosition(int pos);
    void EncodeNormalise();
    void EncodeEnd();
    int GetBit();
    void DecodeNormalise();
    int DecodeChar();
    int DecodePosition();

    unsigned char text_buf[N + F - 1];
    int match_position = 0, match_length = 0;
    int shifts = 0;
    int lson[N + 1], rson[N + 257], dad[N + 1];
    int char_to_sym[N_CHAR], sym_to_char[N_CHAR + 1];
    int sym_freq[N_CHAR + 1], sym_cum[N_CHAR + 1];
    int position_cum[N + 1];
    unsigned bitbuf = 0, bitmask = 0;
    uint32_t low = 0, high = Q4, value = 0;
    FILE* infile = nullptr;
    FILE* outfile = nullptr;
};
