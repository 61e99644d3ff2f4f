#include "game/commands.h"

std::int32_t AimX = 0;
std::int32_t AimY = 0;

void SetPause(int) {}  // will pause or resume and show it on the Pause button
void ToggleSound() {}          // will switch the effects and the Sound button
void ToggleNetworkDialog() {}  // will open or close the network dialog
