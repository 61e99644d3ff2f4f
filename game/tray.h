// The notification-area icon: hiding the game and bringing it back.
#pragma once

// Hides the game to the notification area (Enter).
void HideToTray();
