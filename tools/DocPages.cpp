// Page Down moves a document 20 lines on: each such page must fit the screen,
// or its last lines are never seen. Checked with the viewer's own layout.
#include "CoreMenu.h"
#include "Documents.h"
#include "Drovek.h"
#include <string>
#include <vector>

namespace {

constexpr int SCREEN_W = 800, SCREEN_H = 600;

// Lays out without drawing; pictures take the heights the game gives them.
class MeasuringSink : public DocSink {
public:
    void Text(int, int, int, unsigned, const char*) override {}
    void Rule(int, int, int, int) override {}
    uint32_t Picture(uint32_t code, int x, int y) override {
        return PtfPicture(code, uint32_t(x), uint32_t(y)).result;
    }
};

// The block's lines, each with its CR LF.
std::vector<std::string> Lines(const Bytes& block) {
    std::vector<std::string> lines(1);
    for (unsigned char c : block) {
        lines.back() += char(c);
        if (c == '\n') lines.emplace_back();
    }
    if (lines.back().empty()) lines.pop_back();
    return lines;
}

}  // namespace

void CheckDocumentPages(const std::string& file, const Bytes& block) {
    const std::vector<std::string> lines = Lines(block);
    // Lines that scrolling counts: all but the title, rules and the end.
    std::vector<size_t> counted;
    for (size_t k = 1; k < lines.size() && lines[k][0] != '*'; ++k)
        if (lines[k][0] != '-') counted.push_back(k);
    for (size_t first = 0; first < counted.size(); first += CM_PAGE_LINES) {
        const size_t from = counted[first];
        const size_t to = first + CM_PAGE_LINES < counted.size() ? counted[first + CM_PAGE_LINES] : lines.size() - 1;
        std::string page;
        for (size_t k = from; k < to; ++k) page += lines[k];
        page += "*\r\n";
        DocCursor in(reinterpret_cast<const unsigned char*>(page.data()), page.size());
        MeasuringSink sink;
        if (!DrawDocBody(in, sink, SCREEN_W, SCREEN_H))
            Fail(file, unsigned(from + 1),
                 "the page from here (" + std::to_string(CM_PAGE_LINES) +
                     " lines, one Page Down) does not fit the screen: shorten or split its lines");
    }
}
