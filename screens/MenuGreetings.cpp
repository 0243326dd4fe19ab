// The days of the title menu's greetings and snow.
#include "Menu.h"

namespace {

struct DayText {
    uint32_t day, month;  // month 0: any month
    unsigned text;
};

// The first match wins: April 1 before the first of any month.
const DayText greetings[] = {
    {1, 4, 50}, {1, 0, 47}, {14, 2, 48}, {29, 2, 49}, {23, 8, 51},
    {3, 10, 52}, {5, 12, 53}, {25, 12, 54}, {26, 12, 54},
};

const DayText snowdays[] = {{23, 8, 0}, {25, 12, 0}, {26, 12, 0}, {29, 2, 0}};

}  // namespace

unsigned Greeting(uint32_t day, uint32_t month)
{
    for (const DayText& g : greetings)
        if (g.day == day && (g.month == 0 || g.month == month)) return g.text;
    return 0;
}

bool SnowDay(uint32_t day, uint32_t month)
{
    for (const DayText& s : snowdays)
        if (s.day == day && s.month == month) return true;
    return false;
}
