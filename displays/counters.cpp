#include "displays/counters.h"

std::int32_t Points = 0;
TextImage BigCounter, SmallCounter;
std::int32_t BigCounterRedrawDue = 0, SmallCounterRedrawDue = 0;

void UpdateTimeCounter() {}  // will format and draw the game time
void ResetCounters() {}      // will clear the counters' texts, dirty flags and strips
void SetupCounterFonts() {}  // will size the counter pictures in the chosen font
void UpdatePointsCounter() {}  // will format the points and mark the counter for redrawing
void DrawBigCounter() {}    // will draw the points in the sky
void DrawSmallCounter() {}  // will draw the time in the sky
