// The game's clocks and its one random generator.
#pragma once

#include <cstdint>

namespace platform {

// Milliseconds on a steady clock, as a signed 32-bit count. The count starts
// at 10000 when the program starts, so no real reading is ever 0 or negative:
// the game uses 0 to mean "not set" for its times. It wraps only after
// about 24 days of running.
std::int32_t ClockMs();

// Tests drive time by hand: while a manual clock is set, ClockMs returns it.
void SetManualClock(std::int32_t ms);
void ClearManualClock();

// Blocks the thread for ms milliseconds.
void SleepMs(int ms);

// The run's single pseudo-random generator: a uniform number in [0, 1).
double Rnd();
// Seeds it (the program seeds once at start-up from the system timer; tests
// seed it themselves for repeatable runs).
void SeedRandom(std::uint64_t seed);
// A seed from the system timer.
std::uint64_t TimerSeed();

}  // namespace platform
