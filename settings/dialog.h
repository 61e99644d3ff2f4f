// The settings dialog.
#pragma once

// Unloads the dialog (its own unload clears Game.SettingsOpen).
void UnloadSettingsDialog();
// Shows the settings dialog (modeless).
void ShowSettingsDialog();
