/*
 * Holds both game records; the copy saves two live fields first, since the assignment overwrites
 * everything.
 */
#include "game/state.h"

GameState Game;
GameState NextGame;

void CopyGameState(GameState& game, const GameState& next) {
    const std::int32_t loopRunning = game.LoopRunning;
    const std::int32_t netDialogOpen = game.NetDialogOpen;
    game = next;
    game.LoopRunning = loopRunning;
    game.NetDialogOpen = netDialogOpen;
}

