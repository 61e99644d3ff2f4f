#include "game/gamecycle.h"

std::int32_t FastSpeed = 0;

void StartGame() {}   // will prepare the parameters, build the scene and fade it in
void ResetWorld() {}  // will stop the timers and sounds and empty the battlefield
