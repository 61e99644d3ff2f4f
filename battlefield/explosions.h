// Explosions and their debris.
#pragma once

#include <cstdint>

// Starts an explosion over a tank's hit box (field coordinates, edges
// included) in the first free slot: its debris is made of the tank's own
// pixels, those where the back buffer differs from the static background.
// Nothing when all 50 slots are in use.
void StartExplosion(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom);

// Task of DebrisTimer: moves the debris of every live explosion.
void AnimateDebris();

// Size of the fire texture the debris is drawn from.
extern std::int32_t ExplWidth;
extern std::int32_t ExplHeight;
