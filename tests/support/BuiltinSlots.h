#pragma once
// The built-in levels as the assets hold them: each level file's slot and its
// title from the names block, so that a test case per level carries its name.
#include <dirent.h>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

struct BuiltinSlot {
    unsigned slot;
    std::string title;
};

// The titles of the names block in slot order (line 0 of each level, from
// its fifth character up to an '@').
inline std::vector<std::string> BuiltinTitles(const std::string& path) {
    std::vector<std::string> titles;
    std::ifstream in(path);
    std::string s;
    bool first = true;
    while (std::getline(in, s)) {
        if (!s.empty() && s.back() == '\r') s.pop_back();
        if (!s.empty() && s[0] == '*') break;
        if (first || (s.size() >= 4 && s[0] == '0' && s[3] != '0')) {
            std::string t = s.size() > 4 ? s.substr(4) : "";
            titles.push_back(t.substr(0, t.find('@')));
        }
        first = false;
    }
    return titles;
}

// Every levelNN.txt of the assets' level folder, in slot order.
inline std::vector<BuiltinSlot> BuiltinSlots() {
    const std::string assets = std::string(FIXTURE_DIR) + "/../../assets";
    std::vector<std::string> titles = BuiltinTitles(assets + "/levelnames.txt");
    std::vector<BuiltinSlot> slots;
    for (unsigned n = 0; n < 108; n++) {
        char name[32];
        snprintf(name, sizeof name, "/levels/level%02u.txt", n);
        std::ifstream f(assets + name);
        if (f) slots.push_back({n, n < titles.size() ? titles[n] : ""});
    }
    return slots;
}

// A test-name suffix: slot and title, letters, digits and '_' only.
inline std::string SlotName(const BuiltinSlot& s) {
    char head[16];
    snprintf(head, sizeof head, "L%03u_", s.slot);
    std::string out = head;
    for (char c : s.title) out += ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) ? c : '_';
    return out;
}
