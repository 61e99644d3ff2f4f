// My tanks, the enemy tanks and the reinforcements on the move: steering,
// entering the field, the enemy's speeds, the tank step that moves them all
// and redraws them through the tank layer, and the decision of a game.
#pragma once

#include <cstdint>

// Task of EnemySpeedTimer: new speeds for the enemy tanks from their
// distance to my front (nothing in a connected network game, where the peer
// moves its own tanks).
void SetEnemySpeeds();
// Task of MoveRampTimer: held move keys of my tanks speed up by 2 px a step
// per run (1, 3, 5, ...) up to Game.RampLimit or one more.
void RampMoveSpeeds();
// Task of EnemySpawnTimer: brings an enemy tank in at the right edge, once
// the last one has left the entry area; stops the timer when every enemy
// slot in use (3 to n + 2) is filled.
void SpawnEnemyTank();
// Brings my tank (0..2) or a reinforcement (−10..−1) in at column 10 with
// full shells. Tank 0 and the reinforcements also start the entry timer and
// the enemy's spawning and speeds.
void SpawnMyTank(int slot);
// Task of TankStepTimer: the move keys (or the demo player) give my tanks'
// speeds and the shot flags, then MoveAndDrawTanks(-11).
void SteerMyTanks();
// The tank step: the Attack decision, the end of the game, every tank's move
// and the redraw of the tank layer into the back buffer. aimTank −11: every
// tank the player aims shows its aim (tanks 1 and 2, and tank 0 outside demo
// mode); 0..2: only that tank does. A step that fails is abandoned; the
// caller goes on.
void MoveAndDrawTanks(int aimTank);

// The demo player's last steering decision and the wait until the next (ms).
extern std::int32_t AutoMoveTime, AutoMoveInterval;

// The decision of a game: the end phase begins (reinforcements once a
// second, the counterattack, music). timeCounter: also redraw the time
// counter (every decision but the sunset).
void DecideGame(bool timeCounter);
