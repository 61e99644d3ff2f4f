// The two big result counters: points and time.
#pragma once

#include <cstdint>

extern std::int32_t Points;  // points of the current game

// Redraws the time counter once a second in the defense and attack types.
void UpdateTimeCounter();
// Forgets the counters' texts and strips for a new game.
void ResetCounters();
// Chooses and prepares the counters' fonts for the new game.
void SetupCounterFonts();
