// LZARI: LZSS over a 4096-byte ring with binary search trees, literals,
// lengths and positions coded by an adaptive arithmetic coder. Longest
// match 64, bits packed least significant first, no end mark.
//
// The streams are those of the step-by-step algorithm; only the work is
// done in larger pieces: string comparisons 8 bytes at a time and starting
// past the bytes the tree already proves equal, the symbol model in 16-bit
// groups of 8, the fixed position model as compile-time tables, and every
// renormalisation as one shift of all its bits.
#include "Compress.h"
#include <cstring>
#if defined(__SSE2__) && !defined(LZARI_SCALAR)
#include <emmintrin.h>
#endif

namespace {

// Byte transfers without the stream's lock: the program has one thread.
#if defined(_WIN32)
inline int GetByte(FILE* f) { return _getc_nolock(f); }
inline void PutByte(int c, FILE* f) { _putc_nolock(c, f); }
#else
inline int GetByte(FILE* f) { return getc_unlocked(f); }
inline void PutByte(int c, FILE* f) { putc_unlocked(c, f); }
#endif

constexpr int RING = 4096, LONGEST = 64;

constexpr uint32_t PositionTotal() {
    uint32_t t = 0;
    for (int k = 1; k <= RING; k++) t += 10000 / (k + 200);
    return t;
}
constexpr uint32_t POS_TOTAL = PositionTotal();
static_assert(POS_TOTAL == 28568, "position model");

// The fixed position model: cumulative frequency of each position, and
// for every scaled value x the position whose range holds it.
struct PositionModel {
    uint16_t cum[RING + 1];
    uint16_t of[POS_TOTAL];
};

constexpr PositionModel MakePositionModel() {
    PositionModel m{};
    m.cum[RING] = 0;
    for (int i = RING; i >= 1; i--) m.cum[i - 1] = uint16_t(m.cum[i] + 10000 / (i + 200));
    for (int pos = 0; pos < RING; pos++)
        for (uint32_t x = m.cum[pos + 1]; x < m.cum[pos]; x++) m.of[x] = uint16_t(pos);
    return m;
}
constexpr PositionModel kPos = MakePositionModel();

struct ByteReversal {
    uint8_t of[256];
};
constexpr ByteReversal MakeByteReversal() {
    ByteReversal r{};
    for (int b = 0; b < 256; b++) {
        int v = 0;
        for (int k = 0; k < 8; k++)
            if (b & (1 << k)) v |= 0x80 >> k;
        r.of[b] = uint8_t(v);
    }
    return r;
}
constexpr ByteReversal kRev = MakeByteReversal();

constexpr uint32_t Ones(int n) { return (1u << n) - 1; }

// Leading bits (of 17) in which a and b agree.
inline int Agreeing17(uint32_t a, uint32_t b) {
    uint32_t d = a ^ b;
    return d ? __builtin_clz(d) - 15 : 17;
}

// Leading ones of the 16-bit value e, from its bit 15 down.
inline int LeadingOnes16(uint32_t e) { return __builtin_clz(~(e << 16)); }

// The 17-bit value reversed: bit 16 lands at bit 0.
inline uint32_t Reverse17(uint32_t v) {
    return uint32_t(kRev.of[v & 0xFF]) << 9 | uint32_t(kRev.of[(v >> 8) & 0xFF]) << 1 | (v >> 16);
}

// Index of the first byte in [i, 64) where a and b differ, 64 when none.
inline int Mismatch(const unsigned char* a, const unsigned char* b, int i) {
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
    auto load = [](const unsigned char* p) {
        uint64_t v;
        memcpy(&v, p, 8);
        return v;
    };
    for (; i < LONGEST - 8; i += 8) {
        uint64_t d = load(a + i) ^ load(b + i);
        if (d) return i + (__builtin_ctzll(d) >> 3);
    }
    // The last word ends at byte 63; the bytes before i are known equal.
    uint64_t d = (load(a + LONGEST - 8) ^ load(b + LONGEST - 8)) >> (8 * (i - (LONGEST - 8)));
    return d ? i + (__builtin_ctzll(d) >> 3) : LONGEST;
#else
    while (i < LONGEST && a[i] == b[i]) i++;
    return i;
#endif
}

inline void Narrow(uint32_t& low, uint32_t& high, uint32_t hi_cum, uint32_t lo_cum, uint32_t total) {
    // range is at most 2^17 and a cumulative frequency below 2^15: 32 bits hold the product.
    uint32_t range = high - low;
    high = low + range * hi_cum / total;
    low = low + range * lo_cum / total;
}

}  // namespace

void CPacker::InitTree() {
    for (int i = N + 1; i <= N + 256; i++) rson[i] = NIL;
    for (int i = 0; i < N; i++) dad[i] = NIL;
}

// Inserts the string at r into its tree and finds the longest match. Every
// string below a node lies between the nearest smaller and larger strings
// passed on the way down, so it shares with the key at least the shorter of
// their common prefixes: comparisons start there.
void CPacker::InsertNode(int r) {
    int cmp = 1;
    const unsigned char* key = &text_buf[r];
    int p = N + 1 + key[0];
    int below = 1, above = 1;  // bytes shared with the bounding smaller / larger strings
    rson[r] = lson[r] = NIL;
    match_length = 0;
    for (;;) {
        if (cmp >= 0) {
            if (rson[p] != NIL) p = rson[p];
            else { rson[p] = r; dad[r] = p; return; }
        } else {
            if (lson[p] != NIL) p = lson[p];
            else { lson[p] = r; dad[r] = p; return; }
        }
        int i = Mismatch(key, &text_buf[p], below < above ? below : above);
        cmp = i < F ? key[i] - text_buf[p + i] : 0;
        if (cmp >= 0) below = i;
        else above = i;
        if (i > THRESHOLD) {
            if (i > match_length) {
                match_position = (r - p) & (N - 1);
                if ((match_length = i) >= F) break;
            } else if (i == match_length) {
                int dist = (r - p) & (N - 1);
                if (dist < match_position) match_position = dist;
            }
        }
    }
    // A full match: the new string takes the old node's place.
    dad[r] = dad[p]; lson[r] = lson[p]; rson[r] = rson[p];
    dad[lson[p]] = r; dad[rson[p]] = r;
    if (rson[dad[p]] == p) rson[dad[p]] = r;
    else lson[dad[p]] = r;
    dad[p] = NIL;
}

void CPacker::DeleteNode(int p) {
    if (dad[p] == NIL) return;
    int q;
    if (rson[p] == NIL) q = lson[p];
    else if (lson[p] == NIL) q = rson[p];
    else {
        q = lson[p];
        if (rson[q] != NIL) {
            do q = rson[q]; while (rson[q] != NIL);
            rson[dad[q]] = lson[q]; dad[lson[q]] = dad[q];
            lson[q] = lson[p]; dad[lson[p]] = q;
        }
        rson[q] = rson[p]; dad[rson[p]] = q;
    }
    dad[q] = dad[p];
    if (rson[dad[p]] == p) rson[dad[p]] = q;
    else lson[dad[p]] = q;
    dad[p] = NIL;
}

void CPacker::StartModel() {
    memset(sym_freq, 0, sizeof sym_freq);
    for (int sym = N_CHAR; sym >= 1; sym--) {
        int ch = sym - 1;
        char_to_sym[ch] = sym;
        sym_to_char[sym] = ch;
        sym_freq[sym] = 1;
    }
    SumModel();
}

// Both levels of cumulative frequencies from the frequencies.
void CPacker::SumModel() {
    int later = 0;
    for (int g = SYM_GROUPS - 1; g >= 0; g--) {
        group_cum[g] = int16_t(later);
        int c = 0;
        for (int k = 7; k >= 0; k--) {
            sym_cum[8 * g + k] = int16_t(c);
            c += sym_freq[8 * g + k];
        }
        later += c;
    }
}

#if defined(__SSE2__) && !defined(LZARI_SCALAR)
namespace {

inline __m128i Load8(const int16_t* p) { return _mm_load_si128(reinterpret_cast<const __m128i*>(p)); }
inline void Store8(int16_t* p, __m128i v) { _mm_store_si128(reinterpret_cast<__m128i*>(p), v); }

// Lanes of v above x, as a byte mask (two bits a lane).
inline unsigned Above(__m128i v, int x) {
    return unsigned(_mm_movemask_epi8(_mm_cmpgt_epi16(v, _mm_set1_epi16(int16_t(x)))));
}

// How many of the leading values of p, which fall, lie above x; one of
// them is known not to.
inline int CountAbove(const int16_t* p, int x) {
    for (int b = 0;; b += 8) {
        unsigned above = Above(Load8(p + b), x);
        if (above != 0xFFFF) return b + (__builtin_ctz(~above) >> 1);
    }
}

// Adds 1 to the first n values of p.
inline void AddOne(int16_t* p, int n) {
    const __m128i one = _mm_set1_epi16(1);
    int b = 0;
    for (; b + 8 <= n; b += 8) Store8(p + b, _mm_add_epi16(Load8(p + b), one));
    if (b < n) {
        __m128i first = _mm_cmpgt_epi16(_mm_set1_epi16(int16_t(n - b)), _mm_setr_epi16(0, 1, 2, 3, 4, 5, 6, 7));
        Store8(p + b, _mm_sub_epi16(Load8(p + b), first));
    }
}

}  // namespace

// The symbol whose cumulative range holds x: first the group, then the
// symbol inside it (the last slot of a group always lies at or below).
inline int CPacker::FindSymbol(unsigned x) const {
    int g = CountAbove(group_cum, int(x));
    return 8 * g + CountAbove(sym_cum + 8 * g, int(x) - group_cum[g]);
}

// The first symbol of the run of equal frequencies that ends at sym: one
// past the last earlier symbol of a higher frequency, or 1.
int CPacker::FirstOfRun(int sym) const {
    const int f = sym_freq[sym];
    for (int b = (sym - 1) & ~7;; b -= 8) {
        unsigned higher = Above(Load8(sym_freq + b), f);
        if (b == 0) higher |= 3;  // the sentinel stops the run
        if (sym - b < 8) higher &= (1u << (2 * (sym - b))) - 1;
        if (higher) return b + ((31 - __builtin_clz(higher)) >> 1) + 1;
    }
}

#else

namespace {
inline void AddOne(int16_t* p, int n) {
    for (int k = 0; k < n; k++) p[k]++;
}
}  // namespace

inline int CPacker::FindSymbol(unsigned x) const {
    int i = 1, j = N_CHAR;
    while (i < j) {
        int k = (i + j) / 2;
        if (Cum(k) > x) i = k + 1;
        else j = k;
    }
    return i;
}

int CPacker::FirstOfRun(int sym) const {
    int i = sym;
    while (sym_freq[i] == sym_freq[i - 1]) i--;
    return i;
}

#endif

void CPacker::UpdateModel(int sym) {
    if (Cum(0) >= unsigned(MAX_CUM)) {
        for (int i = N_CHAR; i > 0; i--) sym_freq[i] = int16_t((sym_freq[i] + 1) >> 1);
        SumModel();
    }
    // Frequencies fall with the symbol number; the count goes to the first
    // symbol of sym's run, which trades characters with sym.
    int i = sym_freq[sym - 1] == sym_freq[sym] ? FirstOfRun(sym) : sym;
    if (i < sym) {
        int ch_i = sym_to_char[i], ch_sym = sym_to_char[sym];
        sym_to_char[i] = ch_sym; sym_to_char[sym] = ch_i;
        char_to_sym[ch_i] = sym; char_to_sym[ch_sym] = i;
    }
    sym_freq[i]++;
    AddOne(sym_cum + (i & ~7), i & 7);
    AddOne(group_cum, i >> 3);
}

// Appends n bits (n at most 32), the first one lowest, writing whole bytes.
void CPacker::PutBits(uint32_t bits, int n) {
    bitbuf |= uint64_t(bits) << bitcount;
    bitcount += n;
    while (bitcount >= 8) {
        PutByte(int(bitbuf & 0xFF), outfile);
        bitbuf >>= 8;
        bitcount -= 8;
    }
}

// n copies of one bit.
void CPacker::PutRun(int bit, int n) {
    while (n > 0) {
        int k = n < 32 ? n : 32;
        PutBits(bit ? uint32_t((uint64_t(1) << k) - 1) : 0, k);
        n -= k;
    }
}

// One bit, then the pending opposite bits.
void CPacker::Output(int bit) {
    PutBits(uint32_t(bit), 1);
    PutRun(!bit, shifts);
    shifts = 0;
}

void CPacker::EncodeChar(int c) {
    int sym = char_to_sym[c];
    Narrow(low, high, Cum(sym - 1), Cum(sym), Cum(0));
    EncodeNormalise();
    UpdateModel(sym);
}

void CPacker::EncodePosition(int pos) {
    Narrow(low, high, kPos.cum[pos], kPos.cum[pos + 1], POS_TOTAL);
    EncodeNormalise();
}

// While low and high - 1 agree in their top bit, that bit goes out and both
// double; then, while they straddle the middle within the middle half, the
// pending count grows. Each run is done as one shift.
void CPacker::EncodeNormalise() {
    uint32_t h = high - 1;
    int k = Agreeing17(low, h);
    if (k) {
        uint32_t bits = Reverse17(low) & Ones(k);
        if (shifts) {
            Output(int(bits & 1));
            if (k > 1) PutBits(bits >> 1, k - 1);
        } else {
            PutBits(bits, k);
        }
        low = (low << k) & (Q4 - 1);
        h = ((h << k) | Ones(k)) & (Q4 - 1);
    }
    int m = LeadingOnes16(low & ~h & (Q2 - 1));
    if (m) {
        shifts += m;
        low = (low << m) & (Q2 - 1);
        h = Q2 | ((h << m) & (Q2 - 1)) | Ones(m);
    }
    high = h + 1;
}

void CPacker::EncodeEnd() {
    shifts++;
    Output(low < Q1 ? 0 : 1);
    PutBits(0, 7);  // bits left in a partial byte are not written
}

// Ring of spaces up to 4032, the rest of it cleared.
void CPacker::FreshRing() {
    memset(text_buf, ' ', N - F);
    memset(text_buf + N - F, 0, sizeof text_buf - (N - F));
}

void CPacker::Encode() {
    StartModel();
    InitTree();
    low = 0; high = Q4; shifts = 0;
    bitbuf = 0; bitcount = 0;
    FreshRing();
    bufpos = 0;
    unsigned total = Valid();
    int s = 0, r = N - F, len = 0;
    while (len < F && bufpos < total) text_buf[r + len++] = data[bufpos++];
    for (int i = 1; i <= F; i++) InsertNode(r - i);
    InsertNode(r);
    do {
        if (match_length > len) match_length = len;
        if (match_length <= THRESHOLD) {
            match_length = 1;
            EncodeChar(text_buf[r]);
        } else {
            EncodeChar(255 - THRESHOLD + match_length);
            EncodePosition(match_position - 1);
        }
        int last = match_length, i = 0;
        for (; i < last && bufpos < total; i++) {
            unsigned char c = data[bufpos++];
            DeleteNode(s);
            text_buf[s] = c;
            if (s < F - 1) text_buf[s + N] = c;
            s = (s + 1) & (N - 1);
            r = (r + 1) & (N - 1);
            InsertNode(r);
        }
        while (i++ < last) {
            DeleteNode(s);
            s = (s + 1) & (N - 1);
            r = (r + 1) & (N - 1);
            if (--len) InsertNode(r);
        }
    } while (len > 0);
    EncodeEnd();
}

// Copies n bytes of the ring from position from to position to, byte after
// byte as the algorithm does (a source overlapping the copy repeats), and
// the same bytes to dst.
void CPacker::CopyMatch(int from, int to, int n, unsigned char* dst) {
    if (from + n <= N && to + n <= N) {
        if (from > to || to - from >= n) {
            memmove(text_buf + to, text_buf + from, size_t(n));
        } else {
            for (int k = 0; k < n; k++) text_buf[to + k] = text_buf[from + k];
        }
        memcpy(dst, text_buf + to, size_t(n));
        return;
    }
    for (int k = 0; k < n; k++) {
        uint8_t b = text_buf[(from + k) & (N - 1)];
        text_buf[(to + k) & (N - 1)] = b;
        dst[k] = b;
    }
}

// The next n bits (n 1 to 32), the first one highest. A byte is read only
// when its first bit is needed, as a bit-at-a-time reader would.
inline uint32_t CPacker::GetBits(int n) {
    while (bitcount < n) {
        int c = GetByte(infile);  // end of file gives all ones
        bitbuf |= uint64_t(kRev.of[c & 0xFF]) << (56 - bitcount);
        bitcount += 8;
    }
    uint32_t v = uint32_t(bitbuf >> (64 - n));
    bitbuf <<= n;
    bitcount -= n;
    return v;
}

// The decoder's renormalisation in two shifts: the leading bits in which
// low and high - 1 agree, then the run in which they straddle the middle
// within the middle half. value takes one new bit per shifted place.
inline void CPacker::DecodeNormalise() {
    uint32_t h = high - 1;
    int k = Agreeing17(low, h);
    low = (low << k) & (Q4 - 1);
    h = ((h << k) | Ones(k)) & (Q4 - 1);
    int m = LeadingOnes16(low & ~h & (Q2 - 1));
    if (k + m == 0) return;
    uint32_t bits = GetBits(k + m);
    value = ((value << k) | (bits >> m)) & (Q4 - 1);
    if (m) {
        value = (value & Q2) | ((value << m) & (Q2 - 1)) | (bits & Ones(m));
        low = (low << m) & (Q2 - 1);
        h = Q2 | ((h << m) & (Q2 - 1)) | Ones(m);
    }
    high = h + 1;
}

inline int CPacker::DecodeChar() {
    uint32_t range = high - low;
    uint32_t total = Cum(0);
    uint32_t x = ((value - low + 1) * total - 1) / range;
    if (x >= total) x = total - 1;  // cannot happen while value lies in the interval
    int sym = FindSymbol(x);
    Narrow(low, high, Cum(sym - 1), Cum(sym), total);
    DecodeNormalise();
    int ch = sym_to_char[sym];
    UpdateModel(sym);
    return ch;
}

inline int CPacker::DecodePosition() {
    uint32_t range = high - low;
    uint32_t x = ((value - low + 1) * POS_TOTAL - 1) / range;
    if (x >= POS_TOTAL) x = POS_TOTAL - 1;
    int pos = kPos.of[x];
    Narrow(low, high, kPos.cum[pos], kPos.cum[pos + 1], POS_TOTAL);
    DecodeNormalise();
    return pos;
}

void CPacker::Decode() {
    memcpy(char_to_sym, saved_char_to_sym, sizeof char_to_sym);
    memcpy(sym_to_char, saved_sym_to_char, sizeof sym_to_char);
    memcpy(sym_freq, saved_sym_freq, sizeof sym_freq);
    memcpy(sym_cum, saved_sym_cum, sizeof sym_cum);
    memcpy(group_cum, saved_group_cum, sizeof group_cum);
    low = 0; high = Q4;
    bitbuf = 0; bitcount = 0;
    value = GetBits(M + 2);
    FreshRing();
    int r = N - F;
    const unsigned total = length;
    unsigned char* out = target;
    unsigned at = 0;  // kept local: stores through out could touch any member
    while (at < total) {
        int c = DecodeChar();
        if (c < 256) {
            out[at++] = uint8_t(c);
            text_buf[r] = uint8_t(c);
            r = (r + 1) & (N - 1);
            continue;
        }
        int from = (r - DecodePosition() - 1) & (N - 1);
        unsigned n = unsigned(c - 255 + THRESHOLD);
        // A damaged stream may claim more than is left: stop at the length.
        if (n > total - at) n = total - at;
        CopyMatch(from, r, int(n), out + at);
        r = (r + int(n)) & (N - 1);
        at += n;
    }
    bufpos = at;
}
