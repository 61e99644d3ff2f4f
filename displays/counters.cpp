#include "displays/counters.h"

std::int32_t Points = 0;
TextImage BigCounter, SmallCounter;

void UpdateTimeCounter() {}  // will format and draw the game time
void ResetCounters() {}      // will clear the counters' texts, dirty flags and strips
void SetupCounterFonts() {}  // will size the counter pictures in the chosen font
void UpdatePointsCounter() {}  // will format the points and mark the counter for redrawing
