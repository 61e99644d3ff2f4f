#include "battlefield/gunnery.h"

std::int32_t LeftmostEnemyX = 0;
std::int32_t AutoPlayBurst = 0;

void FireEnemyShell(int) {}  // will aim and fire an enemy tank's shell
void FireForPlayer(int) {}   // will aim and fire for the demo player or a reinforcement
