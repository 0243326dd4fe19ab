// Reading the string table source: lines of an index and a quoted text.
#include "Strings.h"
#include "StringRules.h"

namespace {

// The quoted text starting at s[pos] with its escapes resolved.
std::string Unquote(const StringTable& t, unsigned line, const std::string& s, size_t pos) {
    if (pos >= s.size() || s[pos] != '"') Fail(t.file, line, "a text in double quotes must follow the index");
    std::string out;
    size_t i = pos + 1;
    // Stops on the closing quote or at the end of the line; the test after the loop tells the two
    // apart by i. An escaped quote is consumed inside the loop and does not stop it.
    for (; i < s.size() && s[i] != '"'; i++) {
        char c = s[i];
        if (c != '\\') {
            out += c;
            continue;
        }
        // A backslash as the last character leaves the loop with i at the end, so it is reported
        // as a missing closing quote.
        if (++i >= s.size()) break;
        switch (s[i]) {
        case 'n': out += '\n'; break;
        case '"': out += '"'; break;
        case '\\': out += '\\'; break;
        default: Fail(t.file, line, std::string("unknown escape \\") + s[i]);
        }
    }
    if (i >= s.size()) Fail(t.file, line, "the text has no closing quote");
    if (!Trim(s.substr(i + 1)).empty()) Fail(t.file, line, "nothing may follow the closing quote");
    return out;
}

}  // namespace

StringTable ReadStrings(const std::string& path) {
    StringTable t;
    t.file = path;
    t.text.assign(STRING_COUNT, "");
    t.line.assign(STRING_COUNT, 0);
    std::vector<std::string> lines = SplitLines(ReadText(path));
    int last = -1;
    for (unsigned n = 0; n < lines.size(); n++) {
        const std::string& s = lines[n];
        unsigned line = n + 1;
        std::string trimmed = Trim(s);
        if (trimmed.empty() || trimmed[0] == '#') continue;
        // The index must start in the first column, so an indented line gives 0 and fails.
        size_t digits = s.find_first_not_of("0123456789");
        uint32_t index;
        if (digits == 0 || !ParseNumber(s.substr(0, digits), index))
            Fail(path, line, "a line must start with a string index");
        if (index >= STRING_COUNT) Fail(path, line, "index " + std::to_string(index) + " is past 671");
        // Starting from -1 admits index 0, and the strict order also catches repeats.
        if (int(index) <= last) Fail(path, line, "index " + std::to_string(index) + " is out of order or repeated");
        last = int(index);
        size_t quote = s.find_first_not_of(" \t", digits);
        // With nothing after the index, the line's length is passed so that Unquote reports the
        // missing text.
        t.text[index] = Unquote(t, line, s, quote == std::string::npos ? s.size() : quote);
        t.line[index] = line;
    }
    CheckStrings(t);
    return t;
}

// Writes the texts in index order, each ended by a zero byte, with an empty one as a lone zero.
// Position alone gives the index, so empty entries must stay; CheckCharacters keeps zero bytes out
// of the texts.
Bytes StringBlock(const StringTable& table) {
    Bytes b;
    for (const std::string& s : table.text) {
        b.insert(b.end(), s.begin(), s.end());
        b.push_back(0);
    }
    return b;
}
