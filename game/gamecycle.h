// The game cycle: New, Next and Same games, and the end of a game.
#pragma once

#include <cstdint>

// Speed limits in pixels per tank step, scaled with the play field.
extern std::int32_t FastSpeed;

// Starts the game that Game.StartMode names.
void StartGame();
// Stops the previous game's timers, sounds and music and clears the world.
void ResetWorld();
