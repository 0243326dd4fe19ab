// Help documents in the markup of the core menu's document viewer.
#include "Documents.h"
#include "Strings.h"
#include <vector>

namespace {

bool Hex(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); }

// Blank lines a large picture needs under it: it takes 120 (or 92) pixels
// and the viewer moves on by 10, then 17 for each empty line.
unsigned BlankLinesUnder(unsigned code) { return code == 0x998 ? 6 : 7; }

// A picture code that draws something real: an anim frame, one of the 16
// editor button faces, or a large picture.
bool KnownPicture(unsigned code) {
    if (code < 0x900) return code < 720;
    if (code >= 0x996 && code <= 0x998) return true;
    return code - 0x900 < 16;
}

unsigned CodeAt(const std::string& file, unsigned line, const std::string& s, size_t pos) {
    if (pos + 3 > s.size() || !Hex(s[pos + 1]) || !Hex(s[pos + 2]))
        Fail(file, line, "a digit starts a picture code of three hex digits (0-9, a-f); write '|' before a digit that is text");
    return unsigned(std::stoul(s.substr(pos, 3), nullptr, 16));
}

// Words of a text line: a digit right after a word break is a picture code.
void CheckText(const std::string& file, unsigned line, const std::string& s, size_t from) {
    bool brk = true;
    for (size_t k = from; k < s.size(); k++) {
        char c = s[k];
        if ((unsigned char)c < 32 || (unsigned char)c > 126) Fail(file, line, "only printable ASCII may be used");
        if (c == ' ' || c == '@' || c == '`') {
            brk = true;
            continue;
        }
        if (brk && c >= '0' && c <= '9') {
            unsigned code = CodeAt(file, line, s, k);
            if (code >= 0x900 || !KnownPicture(code))
                Fail(file, line, "an inline picture must be an anim frame below 0x2d0");
            k += 2;
            continue;
        }
        if (brk && c == '<') {
            size_t end = s.find('>', k);
            if (end == std::string::npos) Fail(file, line, "a tag needs its closing '>'");
            k = end;
            continue;
        }
        brk = false;
    }
}

// Width of big-font text as the viewer lays it out: each word on its own,
// 8 pixels apart. A big line that wraps overlaps the next one.
unsigned BigWords(const std::string& s) {
    unsigned w = 0, words = 0;
    std::string word;
    auto flush = [&] {
        if (word.empty()) return;
        w += TextPixels(word, false) + (words++ ? 8 : 0);
        word.clear();
    };
    for (char c : s) {
        if (c == ' ' || c == '@' || c == '`') flush();
        else if (c != '|') word += c;
    }
    flush();
    return w;
}

void CheckBigLine(const std::string& file, unsigned line, const std::string& text, unsigned room) {
    if (BigWords(text) > room)
        Fail(file, line, "the big-font text is " + std::to_string(BigWords(text)) + " pixels wide; one row has " +
                             std::to_string(room));
}

}  // namespace

void CheckDocumentLine(const std::string& file, unsigned line, const std::string& s,
                       const std::string* following, size_t followingCount) {
    if (line == 1) {
        if (s.empty() || s.size() > 499) Fail(file, line, "the first line is the page title (1 to 499 characters)");
        for (char c : s)
            if ((unsigned char)c < 32 || (unsigned char)c > 126) Fail(file, line, "only printable ASCII may be used");
        return;
    }
    if (s.empty() || s[0] == '-' || s[0] == '*') return;
    if (s[0] == '<') {
        CheckText(file, line, s, 0);
        return;
    }
    if (s[0] < '0' || s[0] > '9') {
        CheckText(file, line, s, 0);
        return;
    }
    unsigned code = CodeAt(file, line, s, 0);
    if (code <= 1) {
        CheckText(file, line, s, s.size() > 4 ? 4 : s.size());
        if (s.size() > 4 && s[3] != '0') CheckBigLine(file, line, s.substr(4), 760);
        return;
    }
    if (!KnownPicture(code)) Fail(file, line, "picture code " + s.substr(0, 3) + " shows nothing");
    if (code >= 0x996 && code <= 0x998) {
        unsigned need = BlankLinesUnder(code);
        for (unsigned k = 0; k < need; k++)
            if (k >= followingCount || !following[k].empty())
                Fail(file, line, "leave " + std::to_string(need) + " empty lines under a large picture");
        return;
    }
    CheckText(file, line, s, 3);
    CheckBigLine(file, line, s.substr(3), 779 - 56);
}

Bytes DocumentBlock(const std::string& file, const std::string& text) {
    std::vector<std::string> lines = SplitLines(text);
    if (lines.empty()) Fail(file, 0, "the document is empty");
    size_t end = lines.size();
    for (size_t k = 1; k < lines.size(); k++)
        if (!lines[k].empty() && lines[k][0] == '*') {
            end = k;
            break;
        }
    if (end == lines.size()) Fail(file, lines.size(), "a document must end with a line starting with '*'");
    for (size_t k = end + 1; k < lines.size(); k++)
        if (!lines[k].empty()) Fail(file, k + 1, "nothing may follow the '*' line");
    Bytes out;
    for (size_t k = 0; k <= end; k++) {
        CheckDocumentLine(file, k + 1, lines[k], lines.data() + k + 1, end - k - 1);
        out.insert(out.end(), lines[k].begin(), lines[k].end());
        out.push_back('\r');
        out.push_back('\n');
    }
    CheckDocumentPages(file, out);
    return out;
}
