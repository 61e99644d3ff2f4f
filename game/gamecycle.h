// The game cycle: New, Next and Same games, and the end of a game.
#pragma once

#include <cstdint>

// Speed limits in pixels per tank step, scaled with the play field.
extern std::int32_t FastSpeed, HalfFastSpeed, CreepSpeed;
// 30 px command buttons on fields from 1000 px wide, else 25.
extern std::int32_t ButtonSize;
// The running cross-fade: its end (0 = none), its start and the alpha the
// scene builders have reached.
extern std::int32_t FadeDeadline, FadeStartTime, FadeStep;
// The dialog backdrop of this scene has been made.
extern std::int32_t BackdropReady;
// When the run's first game started.
extern std::int32_t SessionStart;

// Starts the game that Game.StartMode names.
void StartGame();
// Stops the previous game's timers, sounds and music and clears the world.
void ResetWorld();
// Prepares NextGame: its parameters, speeds, border lines and button row.
void SetupGameParameters();
// Copies NextGame over Game and sets what follows from it.
void InitGameState();
// value 0 starts the cross-fade into the new scene, or finishes the running
// one; a positive value is one blend step with that alpha.
void FadeToNewGame(std::int32_t value);
// The scene builders' fade step: while fades are on, one more blend step.
void FadeStepOnward();
// Sets the new game running.
void BeginPlay();
// Ends a game whose counterattack reached the border line.
void FinishGame();
