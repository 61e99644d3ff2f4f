// The settings dialog.
#pragma once

// Unloads the dialog (its own unload clears Game.SettingsOpen).
void UnloadSettingsDialog();
