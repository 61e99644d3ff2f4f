#include "settings/dialog.h"

#include "game/state.h"

void UnloadSettingsDialog() { Game.SettingsOpen = 0; }  // will also copy the dialog into Settings
void ShowSettingsDialog() {}  // will open the settings dialog
