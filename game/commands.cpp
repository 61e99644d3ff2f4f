#include "game/commands.h"

void SetPause(int) {}  // will pause or resume and show it on the Pause button
