// The names block of the built-in levels (entry 102, also document 7).
#include "LevelNames.h"
#include "Documents.h"
#include "Strings.h"
#include <set>

namespace {

constexpr unsigned MAX_LEVELS = 108;
constexpr unsigned TITLE_ROOM = 40;

// How the game splits the block: a line after a line feed that starts with
// '0' and whose fourth character is not '0' starts the next level.
bool StartsLevel(const std::string& s) { return s.size() >= 4 && s[0] == '0' && s[3] != '0'; }

// Since '@' is not among these, a second '@' in a header line makes the hard title fail.
bool TitleChar(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
}

void CheckTitle(const std::string& file, unsigned line, const std::string& title) {
    if (title.empty() || title.size() > TITLE_ROOM)
        Fail(file, line, "a title has 1 to " + std::to_string(TITLE_ROOM) + " characters");
    for (char c : title)
        if (!TitleChar(c)) Fail(file, line, "a title is also a file name: letters, digits, '_' and '-' only");
}

// Splits a header line: "0a51Cave@Pit" gives the title "Cave" and the hard title "Pit". The first
// line of the block is a header whatever its pattern, hence the flag.
LevelName HeaderLine(const std::string& file, unsigned line, const std::string& s, bool first) {
    if (!StartsLevel(s) && !first) Fail(file, line, "a level's header line starts with '0' and its fourth character is not '0'");
    // This also protects substr(4) below, which throws on fewer than four characters; the first
    // line can be that short because it skips the pattern check.
    if (s.size() < 5) Fail(file, line, "the header line holds four characters, then the title");
    LevelName n;
    n.line = line;
    n.header = s;
    std::string rest = s.substr(4);
    size_t at = rest.find('@');
    // Without an '@' the position is npos and the whole rest is the title.
    n.title = rest.substr(0, at);
    if (at != std::string::npos) n.hardTitle = rest.substr(at + 1);
    CheckTitle(file, line, n.title);
    // A missing hard title is fine, but an '@' with nothing after it is refused as an empty title.
    if (at != std::string::npos) CheckTitle(file, line, n.hardTitle);
    return n;
}

// Level texts are big-font messages in play and text lines in document 7.
void CheckLevelText(const std::string& file, unsigned line, const std::string& s) {
    if (s.size() > 199) Fail(file, line, "a level text keeps 199 characters");
    if (!s.empty() && ((s[0] >= '0' && s[0] <= '9') || s[0] == '-' || s[0] == '<' || s[0] == '*'))
        Fail(file, line, "a level text must not start with a digit, '-', '<' or '*' (document 7 markup)");
    // In play it is a message in the 40-pixel font: twice the big advance.
    unsigned visible = 0;
    size_t start = 0;
    // The "<=" lets a text that ends in '@' yield one last empty part; "One@Two" yields the parts
    // at 0 and 4.
    while (start <= s.size()) {
        size_t end = s.find('@', start);
        std::string part = s.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (2 * TextPixels(part, false) > 800) Fail(file, line, "a message line is wider than the screen: break it with '@'");
        // The count runs on over all parts, so '@' breaks do not win more letters; spaces are
        // free.
        for (char c : part) visible += (unsigned char)c > 32;
        if (end == std::string::npos) break;
        start = end + 1;
    }
    if (visible > 200) Fail(file, line, "a message holds at most 200 visible letters");
}

}  // namespace

LevelNames ReadLevelNames(const std::string& path) {
    LevelNames out;
    out.file = path;
    std::vector<std::string> lines = SplitLines(ReadText(path));
    // The document 7 view of the block: title, markup, final '*'.
    out.block = DocumentBlock(path, [&] {
        // Joined again from the split lines, so that the document check and the loop below number
        // the lines alike.
        std::string joined;
        for (const std::string& s : lines) joined += s + "\n";
        return joined;
    }());
    std::set<std::string> titles;
    for (unsigned k = 0; k < lines.size(); k++) {
        const std::string& s = lines[k];
        unsigned line = k + 1;
        if (!s.empty() && s[0] == '*') {
            if (!out.levels.empty() && out.levels.back().texts.size() < 8)
                Fail(path, line, "the '*' line would become a level text: give the last level 8 text lines first");
            break;
        }
        if (k == 0 || StartsLevel(s)) {
            if (out.levels.size() == MAX_LEVELS) Fail(path, line, "the built-in set has 108 levels");
            out.levels.push_back(HeaderLine(path, line, s, k == 0));
            // insert reports false in second for a title already in the set. Hard titles are not
            // compared.
            if (!titles.insert(out.levels.back().title).second)
                Fail(path, line, "title '" + out.levels.back().title + "' is used twice (solution files share it)");
            // The document check has already found three hex digits here, so stoul can read them:
            // "0a5" is 165. The first line is exempt because document 7 shows it as the page
            // title.
            if (k > 0 && std::stoul(s.substr(0, 3), nullptr, 16) <= 1)
                Fail(path, line, "codes 000 and 001 are headings in document 7: pick a tile as the icon");
            continue;
        }
        // The first line always adds a level, so back() has one to return.
        LevelName& level = out.levels.back();
        // Blank lines count as texts too, so even an empty ninth line is refused.
        if (level.texts.size() == 8) Fail(path, line, "a level has at most 8 text lines");
        CheckLevelText(path, line, s);
        level.texts.push_back(s);
    }
    return out;
}
