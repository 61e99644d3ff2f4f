// The network game dialog.
#pragma once

// Unloads the dialog (its own unload clears Game.NetDialogOpen).
void UnloadNetworkDialog();
// Shows the network game dialog (modeless).
void ShowNetworkDialog();
