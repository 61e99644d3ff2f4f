// My tanks, the enemy tanks and the reinforcements on the move.
#pragma once

// Task of EnemySpeedTimer: new speeds for the enemy tanks.
void SetEnemySpeeds();
// Task of MoveRampTimer: speeds up my tanks while their move keys are held.
void RampMoveSpeeds();
// Task of EnemySpawnTimer: brings an enemy tank in at the right edge.
void SpawnEnemyTank();
// Brings my tank (0..2) or a reinforcement (−10..−1) in from the left.
void SpawnMyTank(int slot);
// Task of TankStepTimer: moves every tank one step and redraws the tank layer.
void SteerMyTanks();
// Moves the tanks one step and redraws them; with 0, also my first tank's
// barrel.
void MoveAndDrawTanks(int tank);
#include <cstdint>

// The demo player's last steering decision and the wait until the next.
extern std::int32_t AutoMoveTime, AutoMoveInterval;

// The decision of a game: the end phase begins (reinforcements, the
// counterattack, music). timeCounter: also redraw the time counter (all
// decisions but the sunset).
void DecideGame(bool timeCounter);
