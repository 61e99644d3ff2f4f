#include "network/dialog.h"

#include "game/state.h"

void UnloadNetworkDialog() { Game.NetDialogOpen = 0; }  // will also store its place
void ShowNetworkDialog() {}  // will open the network game dialog
