#include "game/tray.h"

void HideToTray() {}  // will hide the window and show the notification-area icon
