// The rules the program puts on the string table's texts.
#include "StringRules.h"
#include "Strings.h"
#include <algorithm>
#include <set>

// The fonts' advances, the screen's own table.
extern const uint32_t GlyphWidths[224];

namespace {

// Holds a reference, so the table must outlive the checker. Bad does not return, which lets each
// check go on as if its condition held; the first broken rule ends the whole run.
struct Checker {
    const StringTable& t;
    [[noreturn]] void Bad(unsigned i, const std::string& why) const {
        Fail(t.file, t.line[i], "string " + std::to_string(i) + ": " + why);
    }
    const std::string& S(unsigned i) const { return t.text[i]; }
};

bool InRanges(unsigned i, const IndexRange* r, size_t n) {
    for (size_t k = 0; k < n; k++)
        if (i >= r[k].first && i <= r[k].last) return true;
    return false;
}

bool IsMessage(unsigned i) { return InRanges(i, MESSAGE_STRINGS, std::size(MESSAGE_STRINGS)); }

bool IsFormat(unsigned i) {
    for (const FormatRule& f : FORMAT_STRINGS)
        if (f.index == i) return true;
    return false;
}

// The lines of a text as the message layout splits them.
std::vector<std::string> MessageLines(const std::string& s) {
    // Starting with one empty line means a text without breaks gives one line, and a break at the
    // end adds an empty last line. "AB@CD" gives "AB" and "CD".
    std::vector<std::string> lines(1);
    for (char c : s) {
        if (c == '\n' || c == '@') lines.emplace_back();
        else lines.back() += c;
    }
    return lines;
}

void CheckCharacters(const Checker& c, unsigned i) {
    for (char ch : c.S(i)) {
        unsigned char u = (unsigned char)ch;
        // Must come before the printable test, which would otherwise refuse the line feeds that
        // messages may contain.
        if (u == '\n' && IsMessage(i)) continue;
        if (u < 32 || u > 126) c.Bad(i, "only printable ASCII may be used");
        if (u == '@' && !IsMessage(i)) c.Bad(i, "'@' breaks the line here; only messages may use it");
        if (u == '%' && !IsFormat(i)) c.Bad(i, "'%' is only for the format strings");
    }
    // Only the first character matters here; a '$' further on is accepted, and TextPixels counts
    // no width for it.
    if (!c.S(i).empty() && c.S(i)[0] == '$') c.Bad(i, "a leading '$' is a drawing control");
}

void CheckHotKeys(const Checker& c) {
    for (const auto& group : HOTKEY_GROUPS) {
        // The set is new for each group, so two pages may share a key but one page may not use it
        // twice.
        std::set<char> seen;
        for (uint16_t i : group) {
            // Groups shorter than the 20 array places are filled up with zeros, which end the
            // list.
            if (!i) break;
            char k = c.S(i)[0];
            if (!((k >= 'A' && k <= 'Z') || (k >= '0' && k <= '9')))
                c.Bad(i, "its first character is a hot key: an upper-case letter or a digit");
            if (!seen.insert(k).second) c.Bad(i, std::string("hot key '") + k + "' is taken on this page");
        }
    }
    for (unsigned b = 0; b < 18; b++) {
        // Button b is labelled by string 227 + b: button 1 is string 228 and must start with 'N'.
        // A zero in the key table means the label is free.
        unsigned i = 227 + b;
        char want = FILE_BUTTON_KEYS[b];
        if (want && c.S(i)[0] != want)
            c.Bad(i, std::string("file-selector button ") + std::to_string(b) + " must start with '" + want + "'");
    }
    const std::string& keys = c.S(250);
    // The length is tested first, so both characters exist when they are compared here and below.
    if (keys.size() != 2 || keys[0] == keys[1]) c.Bad(250, "must hold two different key characters");
    // The comparison is crosswise: the first key must differ from the start of string 249, and the
    // second from the start of string 248.
    if (keys[0] == c.S(249)[0] || keys[1] == c.S(248)[0]) c.Bad(250, "its keys clash with strings 248 and 249");
}

void CheckFormats(const Checker& c) {
    for (const FormatRule& f : FORMAT_STRINGS) {
        std::string found;
        const std::string& s = c.S(f.index);
        for (size_t k = 0; k < s.size(); k++) {
            if (s[k] != '%') continue;
            // A '%' at the very end gives 0 here and is refused below. Flags and widths are
            // refused too, as the character right after '%' must be the conversion: "%02d" fails.
            char conv = k + 1 < s.size() ? s[k + 1] : 0;
            if (conv == '%') {
                // Skips the second '%' of a pair so that it is not taken as the start of a
                // conversion: "%d%%" collects just "d".
                k++;
                continue;
            }
            if (conv != 'd' && conv != 's') c.Bad(f.index, "only %d and %s may be used");
            found += conv;
            k++;
        }
        std::string want = f.conversions;
        // Order and number must both match, since the program passes fixed arguments to sprintf.
        // For "s?" the text may hold one %s or none.
        bool ok = want == "s?" ? (found.empty() || found == "s") : found == want;
        if (!ok) c.Bad(f.index, "must be a format with exactly " + want + " conversions");
    }
}

void CheckRoom(const Checker& c) {
    for (const RoomRule& r : ROOM_RULES) {
        // Rules may overlap and each is applied by itself: string 217 must fit 500 pixels in the
        // big font and also 198 in the small one. A limit of 0 is not tested.
        for (unsigned i = r.first; i <= r.last; i++) {
            const std::string& s = c.S(i);
            if (s.empty()) continue;
            if (r.chars && s.size() > r.chars)
                c.Bad(i, "at most " + std::to_string(r.chars) + " characters");
            if (r.pixels && TextPixels(s, r.small) > r.pixels)
                c.Bad(i, "is " + std::to_string(TextPixels(s, r.small)) + " pixels wide; the room is " +
                             std::to_string(r.pixels));
        }
    }
    // Strings 34 and 35 are alternatives, so just the longer one counts. With the twelve digits
    // taken off, 80 characters are left for the texts.
    unsigned score = 12 + c.S(31).size() + c.S(32).size() + c.S(33).size() +
                     std::max(c.S(34).size(), c.S(35).size());
    if (score > SCORE_LINE_ROOM) c.Bad(31, "the score line (31-35 and twelve digits) exceeds 92 characters");
}

void CheckMessages(const Checker& c) {
    for (unsigned i = 0; i < STRING_COUNT; i++) {
        if (!IsMessage(i)) continue;
        unsigned visible = 0;
        // Spaces, line feeds and '@' take no part in the count of 200 letters.
        for (char ch : c.S(i))
            if ((unsigned char)ch > 32 && ch != '@') visible++;
        if (visible > 200) c.Bad(i, "a message holds at most 200 visible letters");
        // The width is doubled for the larger message font, so a line may have at most 400 pixels
        // of big-font advance.
        for (const std::string& line : MessageLines(c.S(i)))
            if (2 * TextPixels(line, false) > 800) c.Bad(i, "a message line is wider than the screen");
    }
}

void CheckCodeWords(const Checker& c) {
    std::set<std::string> words;
    for (unsigned i = 156; i <= 160; i++) {
        const std::string& w = c.S(i);
        if (w.size() > 20) c.Bad(i, "a code word has at most 20 letters");
        for (size_t k = 0; k < w.size(); k++) {
            if (w[k] < 'A' || w[k] > 'Y') c.Bad(i, "a code word uses only the letters A to Y");
            // A word such as "HELLO" is refused, because its second L would not be counted when
            // typed.
            if (k && w[k] == w[k - 1]) c.Bad(i, "a letter typed twice in a row counts once");
        }
        if (!words.insert(w).second) c.Bad(i, "code words must differ");
    }
    const std::string& map = c.S(161);
    if (map.size() != 32) c.Bad(161, "the editor's button keys are exactly 32 characters");
    // Only membership is tested, so a command key may appear more than once among the 32.
    for (char k : map)
        if (std::string("01FSTRUOCZGPBMHVQADWX").find(k) == std::string::npos)
            c.Bad(161, std::string("'") + k + "' is not an editor command key");
}

// Accepts just ASCII letters, digits, '.' and '-', so path separators, drive colons, spaces and
// underscores are refused, as is an empty name.
bool SafeName(const std::string& s) {
    if (s.empty()) return false;
    for (char ch : s)
        if (!((ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9') ||
              ch == '.' || ch == '-'))
            return false;
    return true;
}

void CheckFileNames(const Checker& c) {
    const std::string& scratch = c.S(111);
    // More than 5 characters means at least one between the capital and the extension: "Ab.MLV"
    // passes and "A.MLV" does not. The size test comes first because the subtraction would wrap on
    // a shorter text.
    bool ok = scratch.size() > 5 && scratch.compare(scratch.size() - 4, 4, ".MLV") == 0 &&
              scratch[0] >= 'A' && scratch[0] <= 'Z';
    for (size_t k = 1; ok && k + 4 < scratch.size(); k++)
        ok = (scratch[k] >= 'a' && scratch[k] <= 'z') || (scratch[k] >= '0' && scratch[k] <= '9');
    if (!ok) c.Bad(111, "the scratch file is a capital, lower-case letters or digits, then \".MLV\"");
    std::string progress = c.S(112);
    // Compared in upper case so that ".mlv" in any mix of cases counts as a level file.
    std::transform(progress.begin(), progress.end(), progress.begin(), ::toupper);
    if (!SafeName(c.S(112)) || (progress.size() >= 4 && progress.compare(progress.size() - 4, 4, ".MLV") == 0))
        c.Bad(112, "the progress file needs a plain file name that is not a level file");
    if (!SafeName(c.S(623)) || c.S(623).find('.') != std::string::npos)
        c.Bad(623, "the built-in set's name is a plain file name without '.'");
    if (!SafeName(c.S(643))) c.Bad(643, "must be a plain file name");
    // Written for every track change: it belongs in the data folder, not beside the program.
    const std::string& music = c.S(644);
    const std::string folder = "\\Data\\";
    // substr runs only when the prefix matched, so the text is known to be long enough; on a
    // shorter one it could throw.
    if (music.compare(0, folder.size(), folder) != 0 || !SafeName(music.substr(folder.size())))
        c.Bad(644, "the music file is \"\\Data\\\" and a plain file name");
    if (c.S(624).size() > 20) c.Bad(624, "only the first 20 characters are stored");
    if (c.S(651).size() < 5) c.Bad(651, "the first five characters are used");
    char first = c.S(98)[0];
    if ((first >= 'A' && first <= 'Z') || (first >= 'a' && first <= 'z') || (first >= '0' && first <= '9'))
        c.Bad(98, "its first character marks it among player names: no letter or digit");
}

}  // namespace

unsigned TextPixels(const std::string& text, bool small) {
    unsigned w = 0;
    for (char ch : text) {
        unsigned char u = (unsigned char)ch;
        if (u < 32 || u > 127 || u == '$' || (small && u == '_')) continue;
        // The width table holds the big font at 32 to 127 and the small font 96 places later, at
        // 128 to 223, the last of its 224 entries. Characters skipped above add no width.
        w += GlyphWidths[small ? u + 96 : u];
    }
    return w;
}

void CheckStrings(const StringTable& table) {
    Checker c{table};
    for (unsigned i = 0; i < STRING_COUNT; i++) {
        if (StringUsed(i) && table.text[i].empty())
            Fail(table.file, 0, "string " + std::to_string(i) + " is used by the program and must not be empty");
        CheckCharacters(c, i);
    }
    CheckHotKeys(c);
    CheckFormats(c);
    CheckRoom(c);
    CheckMessages(c);
    CheckCodeWords(c);
    CheckFileNames(c);
}
