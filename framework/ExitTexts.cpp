/*
 * Turns the application's state into the text that explains a failure: screen, memory and library
 * errors have their own, and a state not listed gets the internal-error text.
 */
#include "Kernel.h"

namespace {
const char screen_text[] =
    "Failed to initialize the screen.\r\nYou should reboot your computer and try again.\r\n"
    "If the problem persists there may be something wrong\r\nwith your system setup.";
const char memory_text[] =
    "Out of memory!\r\nYou should reboot your computer and try again.\r\n"
    "If the problem persists there may be something wrong\r\nwith your system setup.";
const char library_text[] =
    "Error reading library file.\r\nThe data file seems to be corrupted or missing.\r\n"
    "You should download and reinstall the game.";
const char internal_text[] = "Internal error.\r\nPlease notify Thornvale.";
}  // namespace

const char* ExitText(uint32_t state) {
    switch (state) {
    // An ordinary exit has nothing to explain; CVelmarApp::ShowExitScreen returns at once on null.
    case ST_EXITING: return nullptr;
    case ST_SCRNERR: return screen_text;
    case ST_MEMERR: return memory_text;
    case ST_FILEERR: return library_text;
    default: return internal_text;
    }
}
