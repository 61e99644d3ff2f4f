// The computer's gunnery: the enemy's fire, the demo player's fire and the
// counterattack's. Each shot picks a target and a shooter, looks for the
// fastest arc that clears the ground, may lead a moving target and, for the
// enemy, misses by an aim error that shrinks while the player stands still.
#pragma once

#include <cstdint>

#include "core/bounded.h"

extern std::int32_t LeftmostEnemyX;  // x of the leftmost enemy in range (W when none)
extern std::int32_t AutoPlayBurst;   // demo shots still to come sooner at a close enemy
// The highest vertical launch speed that stays in the picture, from the
// shooter's height; set at each computer shot.
extern float MaxVY;
// The peer's last state block; elements 14 and 15 hold the horizontal and
// vertical launch speed of its last shot. The network's state update fills it.
extern core::FixedArray<std::int16_t, 0, 19> RxState;

// Task of EnemyFireTimer with 0: an enemy tank of the computer fires at my
// side. 3 to 5: the peer's tank in that slot fired (its barrel recoils and
// the shot sounds; its shell comes with the peer's state update).
void FireEnemyShell(int peerTank);
// My side's computer shot at the leftmost enemy in range (found into
// LeftmostEnemyX). −1: a reinforcement fires (task of CounterattackTimer);
// 0: the demo player fires tank 1 (task of AutoPlayTimer).
void FireForPlayer(int lastShooter);

// The enemy's aim error after its reduction: above 0.25 it is halved, and
// when still above, it becomes 0.15.
float ReduceAimError(float e);
