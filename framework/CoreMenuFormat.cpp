// Library texts used as printf formats, checked before use.
#include <cstdio>
#include <cstring>
#include "CoreMenu.h"

namespace {

// True when fmt holds no conversion, or exactly one whose letter is in
// allowed, with nothing but flags, a width and a precision before it.
bool SafeFormat(const char* fmt, const char* allowed) {
    int count = 0;
    for (const char* p = fmt; *p; ++p) {
        if (*p != '%') continue;
        if (*++p == '%') continue;
        while (*p && std::strchr("-+ #0", *p)) ++p;
        while (*p >= '0' && *p <= '9') ++p;
        if (*p == '.') {
            ++p;
            while (*p >= '0' && *p <= '9') ++p;
        }
        if (!*p || !std::strchr(allowed, *p)) return false;
        if (++count > 1) return false;
    }
    return true;
}

void Verbatim(char* out, size_t size, const char* fmt) { std::snprintf(out, size, "%s", fmt); }

}  // namespace

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"

void FormatNumber(char* out, size_t size, const char* format, int value) {
    if (!out || size == 0) return;
    if (!format) format = "";
    if (SafeFormat(format, "di")) std::snprintf(out, size, format, value);
    else Verbatim(out, size, format);
}

void FormatString(char* out, size_t size, const char* format, const char* value) {
    if (!out || size == 0) return;
    if (!format) format = "";
    if (SafeFormat(format, "s")) std::snprintf(out, size, format, value ? value : "");
    else Verbatim(out, size, format);
}

#pragma GCC diagnostic pop
