// The computer's gunnery: the enemy's fire, the demo player's fire and the
// counterattack's.
#pragma once

#include <cstdint>

extern std::int32_t LeftmostEnemyX;  // x of the enemy tank nearest to my side
extern std::int32_t AutoPlayBurst;   // demo shots still to come sooner at a close enemy

// Task of EnemyFireTimer (argument 0: the timer's own shot).
void FireEnemyShell(int kind);
// Task of CounterattackTimer (−1) and AutoPlayTimer (0): fires for my side.
void FireForPlayer(int who);
