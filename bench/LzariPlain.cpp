// The baseline coder: one step of the published algorithm per function,
// byte-wise comparisons, linear model updates, bisection searches.
#include "LzariPlain.h"
#include <cstring>

CPlainLzari::CPlainLzari() { StartModel(); }

// Each of the 256 entries from N + 1 up is the root of one tree, chosen by a string's first byte,
// and only its right son is used. A dad of NIL marks a ring position as outside every tree; the
// sons of such a position are left unset because InsertNode sets them.
void CPlainLzari::InitTree() {
    for (int i = N + 1; i <= N + 256; i++) rson[i] = NIL;
    for (int i = 0; i < N; i++) dad[i] = NIL;
}

// Adds the string at r to its tree and, on the same walk down, leaves the longest match in
// match_length and its distance back in match_position. Starting with cmp at 1 makes the first
// step go right, the only side a root has.
void CPlainLzari::InsertNode(int r) {
    int cmp = 1;
    const unsigned char* key = &text_buf[r];
    int p = N + 1 + key[0];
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
        // Every string in this tree shares key[0], so comparing starts at the second byte.
        int i = 1;
        for (; i < F; i++)
            if ((cmp = key[i] - text_buf[p + i]) != 0) break;
        if (i > THRESHOLD) {
            if (i > match_length) {
                // The mask turns the difference into a distance around the ring: r = 10 and p =
                // 4090 give -4080 & 4095 = 16.
                match_position = (r - p) & (N - 1);
                if ((match_length = i) >= F) break;
            } else if (i == match_length) {
                // Among matches of equal length the nearest wins, because small distances have the
                // larger shares in position_cum.
                int dist = (r - p) & (N - 1);
                if (dist < match_position) match_position = dist;
            }
        }
    }
    // All F bytes matched, so r takes over p's place, sons included, and p leaves the tree. Either
    // son may be NIL; dad has an entry at that index to absorb the write.
    dad[r] = dad[p]; lson[r] = lson[p]; rson[r] = rson[p];
    dad[lson[p]] = r; dad[rson[p]] = r;
    if (rson[dad[p]] == p) rson[dad[p]] = r;
    else lson[dad[p]] = r;
    dad[p] = NIL;
}

// Takes p out of its tree, or does nothing if it is in none. With one son or none, that son moves
// up; with two, the largest string of the left subtree replaces p, which keeps the search order.
void CPlainLzari::DeleteNode(int p) {
    if (dad[p] == NIL) return;
    int q;
    if (rson[p] == NIL) q = lson[p];
    else if (lson[p] == NIL) q = rson[p];
    else {
        q = lson[p];
        if (rson[q] != NIL) {
            do q = rson[q]; while (rson[q] != NIL);
            // q has no right son, so its left subtree can fill the gap before q moves up.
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

void CPlainLzari::StartModel() {
    StartSymbols();
    position_cum[N] = 0;
    // Distances get fixed shares that fall as they grow: 10000 / 201 = 49 for the nearest, 10000 /
    // 4296 = 2 for the farthest. The sums run down to 0 at index N, so entry 0 is the total.
    for (int i = N; i >= 1; i--) position_cum[i - 1] = position_cum[i] + 10000 / (i + 200);
}

// Gives each of the 318 symbols frequency 1. Symbols count from 1, and sym_cum[s] is the sum of
// the frequencies after s, so s owns the span from sym_cum[s] up to sym_cum[s - 1].
void CPlainLzari::StartSymbols() {
    sym_cum[N_CHAR] = 0;
    for (int sym = N_CHAR; sym >= 1; sym--) {
        int ch = sym - 1;
        char_to_sym[ch] = sym;
        sym_to_char[sym] = ch;
        sym_freq[sym] = 1;
        sym_cum[sym - 1] = sym_cum[sym] + sym_freq[sym];
    }
    // No real symbol has frequency 0, so this entry stops the backward scan in UpdateModel.
    sym_freq[0] = 0;
}

void CPlainLzari::UpdateModel(int sym) {
    // At a total of 32767 the frequencies are halved, rounding up so that none reaches 0: 5
    // becomes 3 and 1 stays 1.
    if (sym_cum[0] >= MAX_CUM) {
        int c = 0;
        for (int i = N_CHAR; i > 0; i--) {
            sym_cum[i] = c;
            c += (sym_freq[i] = (sym_freq[i] + 1) >> 1);
        }
        sym_cum[0] = c;
    }
    // Frequencies must stay in falling order. The symbol therefore swaps with the first of its
    // equals before it is counted: in 5, 3, 3, 3 the fourth moves to second place, giving 5, 4, 3,
    // 3.
    int i = sym;
    while (sym_freq[i] == sym_freq[i - 1]) i--;
    if (i < sym) {
        int ch_i = sym_to_char[i], ch_sym = sym_to_char[sym];
        sym_to_char[i] = ch_sym; sym_to_char[sym] = ch_i;
        char_to_sym[ch_i] = sym; char_to_sym[ch_sym] = i;
    }
    sym_freq[i]++;
    for (int k = 0; k < i; k++) sym_cum[k]++;
}

void CPlainLzari::PutBit(int bit) {
    if (bit) bitbuf |= bitmask;
    bitmask <<= 1;
    if (bitmask == 256) {
        putc_unlocked(int(bitbuf), outfile);
        bitbuf = 0;
        bitmask = 1;
    }
}

// Writes a decided bit, then the postponed ones, which are its opposite: with shifts at 2,
// Output(1) writes 1, 0, 0.
void CPlainLzari::Output(int bit) {
    PutBit(bit);
    for (; shifts > 0; shifts--) PutBit(!bit);
}

static inline void Narrow(uint32_t& low, uint32_t& high, uint32_t hi_cum, uint32_t lo_cum, uint32_t total) {
    uint64_t range = high - low;
    // high comes first because both formulas need the old low.
    high = low + uint32_t(range * hi_cum / total);
    low = low + uint32_t(range * lo_cum / total);
}

void CPlainLzari::EncodeChar(int c) {
    int sym = char_to_sym[c];
    Narrow(low, high, sym_cum[sym - 1], sym_cum[sym], sym_cum[0]);
    EncodeNormalise();
    // The model changes only after the symbol is coded; DecodeChar keeps the same order, so both
    // sides work from equal tables.
    UpdateModel(sym);
}

void CPlainLzari::EncodePosition(int pos) {
    Narrow(low, high, position_cum[pos], position_cum[pos + 1], position_cum[0]);
    EncodeNormalise();
}

// Doubles the interval while it lies in the lower half, the upper half or the middle two quarters;
// the middle case only postpones a bit. From 40000..90000 it counts one shift and goes to
// 14464..114464, where it stops. On exit the interval is wider than Q1, more than any symbol
// total, so no symbol's span is empty.
void CPlainLzari::EncodeNormalise() {
    for (;;) {
        if (high <= Q2) Output(0);
        else if (low >= Q2) { Output(1); low -= Q2; high -= Q2; }
        else if (low >= Q1 && high <= Q3) { shifts++; low -= Q1; high -= Q1; }
        else break;
        low += low;
        high += high;
    }
}

void CPlainLzari::EncodeEnd() {
    shifts++;
    Output(low < Q1 ? 0 : 1);
    // Seven zeros push the last meaningful bit out in a full byte; what stays in bitbuf is
    // padding.
    for (int i = 0; i < 7; i++) PutBit(0);
}

void CPlainLzari::Encode(const unsigned char* src, unsigned total, FILE* out) {
    outfile = out;
    StartModel();
    InitTree();
    low = 0; high = Q4; shifts = 0;
    bitbuf = 0; bitmask = 1;
    // The ring starts as blanks, and Decode must fill it identically, since early matches may
    // refer to them.
    memset(text_buf, ' ', N - F);
    memset(text_buf + N - F, 0, sizeof text_buf - (N - F));
    unsigned bufpos = 0;
    int s = 0, r = N - F, len = 0;
    while (len < F && bufpos < total) text_buf[r + len++] = src[bufpos++];
    for (int i = 1; i <= F; i++) InsertNode(r - i);
    // Inserted last, so that match_length and match_position describe the string about to be
    // coded.
    InsertNode(r);
    do {
        // Near the end of the input a match can run into stale bytes beyond the lookahead.
        if (match_length > len) match_length = len;
        if (match_length <= THRESHOLD) {
            match_length = 1;
            EncodeChar(text_buf[r]);
        } else {
            // Match lengths 3 to 64 become codes 256 to 317, just above the literal bytes.
            EncodeChar(255 - THRESHOLD + match_length);
            EncodePosition(match_position - 1);
        }
        int last = match_length, i = 0;
        for (; i < last && bufpos < total; i++) {
            unsigned char c = src[bufpos++];
            // The old string leaves the tree while its bytes still agree with its place there.
            DeleteNode(s);
            text_buf[s] = c;
            // The first F - 1 bytes are repeated past the ring's end, so a comparison of F bytes
            // needs no wrapping.
            if (s < F - 1) text_buf[s + N] = c;
            s = (s + 1) & (N - 1);
            r = (r + 1) & (N - 1);
            InsertNode(r);
        }
        // With the input used up, the window slides on for the rest of the match while the
        // lookahead shrinks.
        while (i++ < last) {
            DeleteNode(s);
            s = (s + 1) & (N - 1);
            r = (r + 1) & (N - 1);
            if (--len) InsertNode(r);
        }
    } while (len > 0);
    EncodeEnd();
    outfile = nullptr;
}

int CPlainLzari::GetBit() {
    if (bitmask == 0 || bitmask == 256) {
        bitbuf = unsigned(getc_unlocked(infile));
        bitmask = 1;
    }
    int bit = (bitbuf & bitmask) != 0;
    bitmask <<= 1;
    return bit;
}

// Makes the same interval moves as EncodeNormalise, taking value along and reading one bit per
// doubling. The lower half needs no subtraction, so it falls through to the doubling.
void CPlainLzari::DecodeNormalise() {
    for (;;) {
        if (low >= Q2) { value -= Q2; low -= Q2; high -= Q2; }
        else if (low >= Q1 && high <= Q3) { value -= Q1; low -= Q1; high -= Q1; }
        else if (high > Q2) break;
        low += low;
        high += high;
        value = 2 * value + GetBit();
    }
}

int CPlainLzari::DecodeChar() {
    uint32_t range = high - low;
    // Undoes the scaling in Narrow to get a point on the cumulative scale. The bisection then
    // finds the first symbol whose sym_cum is not above it.
    uint32_t x = ((value - low + 1) * uint32_t(sym_cum[0]) - 1) / range;
    int i = 1, j = N_CHAR;
    while (i < j) {
        int k = (i + j) / 2;
        if (uint32_t(sym_cum[k]) > x) i = k + 1;
        else j = k;
    }
    int sym = i;
    Narrow(low, high, sym_cum[sym - 1], sym_cum[sym], sym_cum[0]);
    DecodeNormalise();
    // Read before UpdateModel, which may move the character to another symbol.
    int ch = sym_to_char[sym];
    UpdateModel(sym);
    return ch;
}

int CPlainLzari::DecodePosition() {
    uint32_t range = high - low;
    uint32_t x = ((value - low + 1) * uint32_t(position_cum[0]) - 1) / range;
    int i = 1, j = N;
    while (i < j) {
        int k = (i + j) / 2;
        if (uint32_t(position_cum[k]) > x) i = k + 1;
        else j = k;
    }
    int pos = i - 1;
    Narrow(low, high, position_cum[pos], position_cum[pos + 1], position_cum[0]);
    DecodeNormalise();
    return pos;
}

void CPlainLzari::Decode(FILE* in, unsigned char* out, unsigned total) {
    infile = in;
    // The position table never changes after the constructor filled it, so only the symbols are
    // reset.
    StartSymbols();
    low = 0; high = Q4; value = 0;
    bitbuf = 0; bitmask = 0;
    // Q4 is 2 to the 17th, so 17 bits fill value before the first symbol.
    for (int i = 0; i < M + 2; i++) value = 2 * value + GetBit();
    memset(text_buf, ' ', N - F);
    memset(text_buf + N - F, 0, sizeof text_buf - (N - F));
    int r = N - F;
    unsigned bufpos = 0;
    while (bufpos < total) {
        int c = DecodeChar();
        if (c < 256) {
            out[bufpos++] = uint8_t(c);
            text_buf[r++] = uint8_t(c);
            r &= N - 1;
            continue;
        }
        int from = (r - DecodePosition() - 1) & (N - 1);
        int n = c - 255 + THRESHOLD;
        // Copying byte by byte lets a match overlap its own output: distance 1 and length 5 repeat
        // the last byte five times.
        for (int k = 0; k < n && bufpos < total; k++) {
            uint8_t b = text_buf[(from + k) & (N - 1)];
            out[bufpos++] = b;
            text_buf[r++] = b;
            r &= N - 1;
        }
    }
    infile = nullptr;
}
