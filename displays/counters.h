// The two big result counters: points and time.
#pragma once

#include <cstdint>

#include "titles/textimage.h"

extern std::int32_t Points;  // points of the current game
// The points counter (big) and the time counter (small).
extern TextImage BigCounter, SmallCounter;

// Redraws the time counter once a second in the defense and attack types.
void UpdateTimeCounter();
// Forgets the counters' texts and strips for a new game.
void ResetCounters();
// Chooses and prepares the counters' fonts for the new game.
void SetupCounterFonts();
// Formats Points into the points counter.
void UpdatePointsCounter();
// Earliest next redraw of each counter (ms).
extern std::int32_t BigCounterRedrawDue, SmallCounterRedrawDue;
// Redraw the points counter (48 pt) and the time counter (36 pt).
void DrawBigCounter();
void DrawSmallCounter();
