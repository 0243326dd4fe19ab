#include "Kernel.h"

namespace {
// Log name of each application state; 6 is never used.
const char* const state_names[] = {
    "Startup", "Running", "Waiting", "TitleSc", "Waiting", "Exiting",
    "Unused", "ScrnErr", "Mem Err", "FileErr", "LogcErr",
};
}  // namespace

const char* StateName(uint32_t state) {
    return state < sizeof state_names / sizeof state_names[0] ? state_names[state] : "Unknown";
}
