#include "battlefield/tanks.h"

// Tank movement comes with the tanks themselves; until then these do nothing.
void SetEnemySpeeds() {}     // will draw new enemy speeds
void RampMoveSpeeds() {}     // will raise held move speeds up to the ramp limit
void SpawnEnemyTank() {}     // will place a new enemy tank at the right edge
void SpawnMyTank(int) {}     // will bring a tank of mine in from the left
void SteerMyTanks() {}       // will move and draw all tanks
void MoveAndDrawTanks(int) {}  // will redraw the tank layer and the barrels
std::int32_t AutoMoveTime = 0, AutoMoveInterval = 0;

void DecideGame(bool) {}  // will start the end phase
