#pragma once
// Which object prototypes a level may use: the placeholders carry no
// behaviour, and the rows listed as objects (or with an extra object)
// create an entry of the object table when the level starts.
#include <cstdint>

constexpr unsigned PROTO_COUNT = 302;

inline constexpr uint16_t PLACEHOLDER_PROTOS[] = {
    11, 12, 13, 14, 17, 18, 22, 24, 26, 27, 28, 31, 32, 33, 35, 42, 44, 45, 46, 61, 65, 77,
    78, 79, 80, 81, 83, 89, 101, 102, 103, 104, 105, 106, 107, 109, 110, 111, 112, 113, 114,
    118, 119, 120, 121, 124, 125, 139, 140, 141, 142, 143, 147, 148, 151, 152, 184, 185, 186,
    187, 188, 189, 190, 191, 192, 193, 194, 197, 199, 205, 206, 207, 216, 217, 218, 219, 220,
    221, 222, 223, 228, 229, 230, 231, 232, 233, 234, 235, 236, 237, 238, 257, 258, 259, 260,
};

inline constexpr uint16_t OBJECT_PROTOS[] = {
    47, 67, 68, 71, 72, 74, 75, 76, 82, 84, 85, 86, 87, 88, 90, 91, 92, 93, 94, 95, 96, 97,
    98, 99, 100, 108, 115, 183, 212, 215, 224, 225, 226, 227, 239, 240, 241, 242, 243, 244,
    245, 246, 247, 248, 249, 250, 251, 252, 253, 261, 262, 263, 264, 265, 266, 267, 268,
    289, 290, 291, 292, 297, 298, 299, 300,
};

constexpr uint16_t PROTO_PLAYER_ONE = 252, PROTO_PLAYER_TWO = 253;
constexpr unsigned MAX_OBJECTS = 1998;

constexpr bool IsPlaceholder(unsigned p) {
    for (uint16_t q : PLACEHOLDER_PROTOS)
        if (q == p) return true;
    return false;
}

constexpr bool MakesObject(unsigned p) {
    for (uint16_t q : OBJECT_PROTOS)
        if (q == p) return true;
    return false;
}
