#include "displays/counters.h"

std::int32_t Points = 0;

void UpdateTimeCounter() {}  // will format and draw the game time
