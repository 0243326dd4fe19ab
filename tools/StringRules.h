#pragma once
// What the program demands of the string table's texts: which indices it
// uses, which first characters are hot keys, which texts are formats, and
// how much room each text has. Shared by the builder and the tests.
#include <cstdint>

constexpr unsigned STRING_COUNT = 672;

// Index ranges (inclusive) the program never reads; they may be empty.
struct IndexRange {
    uint16_t first, last;
};
inline constexpr IndexRange UNUSED_STRINGS[] = {
    {0, 1}, {42, 42}, {44, 46}, {55, 57}, {66, 67}, {84, 85}, {92, 93}, {102, 102},
    {105, 110}, {209, 211}, {219, 220}, {226, 226}, {285, 285}, {295, 297}, {299, 301},
    {303, 304}, {311, 311}, {316, 316}, {329, 329}, {332, 332}, {335, 338}, {346, 351},
    {355, 360}, {364, 367}, {376, 377}, {380, 386}, {389, 389}, {395, 395}, {397, 403},
    {410, 410}, {413, 413}, {415, 416}, {422, 422}, {438, 438}, {441, 441}, {447, 458},
    {470, 470}, {476, 476}, {479, 481}, {489, 489}, {492, 493}, {500, 513}, {515, 517},
    {523, 523}, {542, 545}, {554, 555}, {558, 558}, {589, 589}, {591, 591}, {613, 622},
    {634, 634}, {646, 650}, {656, 671},
};
// 641, 642 and 645 are read too: the options page shows option 3's value
// 0-6 as string 639 + value.

// True when the program reads string i.
constexpr bool StringUsed(unsigned i) {
    if (i >= STRING_COUNT) return false;
    for (const IndexRange& r : UNUSED_STRINGS)
        if (i >= r.first && i <= r.last) return false;
    return true;
}

// Groups of strings whose first characters are keys on one page; they must
// be distinct upper-case letters or digits. 0 ends a group.
inline constexpr uint16_t HOTKEY_GROUPS[][20] = {
    {59, 60, 61, 62, 63, 64, 65},                  // main menu
    {68, 69, 70, 71, 72, 73, 74, 75, 76},          // player options
    {77, 78, 79, 80, 81, 82, 83},                  // option 3 choices
    {86, 87, 88, 89, 90, 91},                      // help menu
    {95, 96},                                      // sound test
    {113, 114, 115, 116},                          // level map
    {248, 249},                                    // confirm / cancel
    {632, 633, 635, 636, 637, 638},                // core options page
};

// File-selector buttons 0-17 (strings 227-244): the command each first
// character must give; 0 marks a spare button (its label starts with '-')
// and buttons 0 and 4, whose keys are F1 and 'A' whatever the label says.
inline constexpr char FILE_BUTTON_KEYS[18] = {
    0, 'N', 'O', 'S', 0, 'G', 'F', 'V', 'C', 'M', 'D', 'H', '-', '-', '-', '-', 'E', 'Q',
};

// Texts passed to sprintf as formats, with the conversions they must hold
// in order ("d", "s"); "s?" allows at most one %s.
struct FormatRule {
    uint16_t index;
    const char* conversions;
};
inline constexpr FormatRule FORMAT_STRINGS[] = {
    {104, "d"}, {632, "s"}, {633, "s"}, {635, "s"}, {636, "d"}, {637, "d"}, {638, "s?"},
};

// Room for a text: at most this many characters, and (when pixels is not
// 0) this many pixels in the big (small = false) or small font.
struct RoomRule {
    uint16_t first, last;
    uint16_t chars;
    uint16_t pixels;
    bool small;
};
inline constexpr RoomRule ROOM_RULES[] = {
    {17, 17, 20, 0, false},       // title separator
    {40, 40, 0, 165, false},      // level-0 hints at x 10, 180, 680
    {41, 41, 0, 495, false},
    {43, 43, 0, 115, false},
    {47, 54, 0, 780, false},      // greetings, centred
    {58, 65, 0, 196, true},       // title menu, small font, 5-205
    {68, 75, 0, 138, true},       // option labels 15-155
    {77, 83, 0, 196, true},
    {86, 91, 0, 188, true},
    {94, 101, 0, 196, true},
    {99, 101, 0, 196, true},
    {103, 103, 0, 300, true},     // document header
    {113, 114, 0, 112, false},    // level map, left of the help icon
    {115, 116, 0, 380, false},
    {117, 118, 0, 98, false},     // between the hard-option markers
    {119, 119, 0, 66, false},     // before the title at x 100
    {120, 120, 0, 86, false},     // before the title at x 120
    {121, 122, 0, 66, false},     // before the score at x 100
    {123, 124, 0, 76, false},     // before the values at x 590
    {125, 125, 0, 200, false},
    {126, 126, 0, 76, false},
    {127, 127, 0, 300, false},
    {128, 130, 0, 300, false},
    {131, 141, 0, 205, false},    // rank names at x 590
    {142, 142, 19, 0, false},     // hall-of-fame holder
    {143, 145, 0, 740, false},
    {146, 155, 0, 780, false},
    {162, 183, 0, 500, false},    // editor hints, status label beside them
    {184, 186, 0, 95, false},     // status label
    {187, 188, 0, 74, false},     // info labels before x 110
    {189, 198, 0, 240, false},
    {199, 199, 0, 48, false},     // "none" buttons 360-410
    {200, 200, 0, 70, false},
    {201, 201, 0, 78, false},     // marker W-260 to W-180
    {202, 208, 0, 375, false},
    {212, 212, 0, 150, false},
    {213, 214, 0, 300, false},
    {215, 225, 0, 500, false},
    {217, 217, 0, 198, true},     // shop panel, small, 300-500
    {227, 244, 0, 136, false},    // file-selector buttons, 140 wide
    {248, 249, 0, 98, false},     // dialog buttons, 100 wide
    {251, 251, 30, 0, false},     // default level title
    {252, 261, 0, 600, false},
    {262, 281, 0, 520, false},    // file-selector hints, status label beside them
    {282, 298, 0, 780, false},    // errors in the band
    {302, 308, 0, 140, false},    // palette titles
    {309, 612, 0, 500, false},    // object names are editor hints
    {623, 623, 40, 0, false},
    {629, 631, 20, 0, false},
    {632, 638, 0, 125, true},     // core options buttons, 128 wide
    {639, 642, 0, 30, true},      // values shown at x 165-195
    {645, 645, 0, 30, true},
};

// Messages in the 40-pixel font: LF or '@' break lines; each line must fit
// 800 pixels at twice the big advance, and at most 200 visible letters.
inline constexpr IndexRange MESSAGE_STRINGS[] = {{2, 39}, {625, 628}};
// The score line is strings 31-35 with twelve digits in the 93-byte title line.
constexpr unsigned SCORE_LINE_ROOM = 92;
