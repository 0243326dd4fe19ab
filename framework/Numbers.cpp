#include "FileList.h"
#include <cstdint>

namespace {
char mkstrbuf[12];

// Digits by the rule of MkNum in the given base (2 or 10).
unsigned ReadDigits(const char* text, unsigned base) {
    unsigned value = 0;
    if (!text) return 0;
    for (; *text; ++text) {
        unsigned c = static_cast<unsigned char>(*text);
        if (c >= '0' && c < '0' + base) {
            value = value * base + (c - '0');
        } else if (value != 0) {
            break;
        }
    }
    return value;
}
}  // namespace

const char* MkStr(long n) {
    // The text of a 32-bit number, as the program's files have always held.
    int64_t v = static_cast<int32_t>(n);
    uint64_t mag = v < 0 ? static_cast<uint64_t>(-v) : static_cast<uint64_t>(v);
    if (mag > 999999999) mag = 999999999;
    char* p = mkstrbuf + sizeof mkstrbuf - 1;
    *p = 0;
    do {
        *--p = static_cast<char>('0' + mag % 10);
        mag /= 10;
    } while (mag);
    if (v < 0) *--p = '-';
    return p;
}

unsigned MkNum(const char* text) { return ReadDigits(text, 10); }

unsigned MkNumBin(const char* text) { return ReadDigits(text, 2); }
