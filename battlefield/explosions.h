// Explosions and their debris.
#pragma once

// Task of DebrisTimer: moves the debris of every live explosion.
void AnimateDebris();

#include <cstdint>

// Size of the fire texture the debris is drawn from.
extern std::int32_t ExplWidth;
extern std::int32_t ExplHeight;
