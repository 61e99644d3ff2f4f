#include "platform/clock.h"

#include <chrono>
#include <optional>
#include <thread>

namespace platform {
namespace {

const auto kStart = std::chrono::steady_clock::now();
std::optional<std::int32_t> manualClock;

// splitmix64: small, fast, and good enough for a game's dice.
std::uint64_t rngState = 0x853C49E6748FEA9Bull;

std::uint64_t NextRandom() {
    std::uint64_t z = (rngState += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

}  // namespace

std::int32_t ClockMs() {
    if (manualClock) return *manualClock;
    const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now() - kStart).count();
    // Wrap like a 32-bit multimedia clock rather than overflow.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(elapsed + 10000));
}

void SetManualClock(std::int32_t ms) { manualClock = ms; }
void ClearManualClock() { manualClock.reset(); }

void SleepMs(int ms) {
    if (ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

double Rnd() {
    // 53 random bits: exactly representable, always below 1.
    return static_cast<double>(NextRandom() >> 11) * 0x1.0p-53;
}

void SeedRandom(std::uint64_t seed) { rngState = seed; }

std::uint64_t TimerSeed() {
    return static_cast<std::uint64_t>(
        std::chrono::system_clock::now().time_since_epoch().count());
}

}  // namespace platform
