// Sound effects: shots and destroyed tanks.
#pragma once

#include <cstdint>

// Which of the three variants of each effect this game plays.
extern std::int32_t SoundVariant;
// The result of the last call to the sound player.
extern std::int32_t LastSoundResult;

// Stops the effect that plays.
void StopSoundEffect();
// The effects of my shot, the enemy's shot and a destroyed tank of either
// side; tank is the index of the tank concerned.
void PlayMyShotSound(int tank);
void PlayEnemyShotSound(int tank);
void PlayMyTankLostSound(int tank);
void PlayEnemyTankLostSound(int tank);
