#include "sound/effects.h"

std::int32_t SoundVariant = 0;
std::int32_t LastSoundResult = 0;

void StopSoundEffect() {}  // will stop the wave player
// Will play the effects from the compiled-in sounds.
void PlayMyShotSound(int) {}
void PlayEnemyShotSound(int) {}
void PlayMyTankLostSound(int) {}
void PlayEnemyTankLostSound(int) {}
