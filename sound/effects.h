// Sound effects: shots and destroyed tanks.
#pragma once

#include <cstdint>

// Which of the three variants of each effect this game plays.
extern std::int32_t SoundVariant;
// The result of the last call to the sound player.
extern std::int32_t LastSoundResult;

// Stops the effect that plays.
void StopSoundEffect();
