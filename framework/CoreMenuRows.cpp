// The button rows of the options page, relative to the screen centre.
#include "CoreMenu.h"

const OptionRow OptionRows[OPTION_ROWS] = {
    {-320, -100, SID_MUSIC},
    {-320, 0, SID_SOUND},
    {-320, 100, SID_VOLUME},
    {320, 0, SID_DETAIL},
    {320, -100, SID_SPEED},
    {0, 210, SID_CLOSE},
};
