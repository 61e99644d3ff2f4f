// Game variants: the parameters of the next game and the code that names
// them.
#pragma once

#include <cstdint>

#include "core/bounded.h"

// The variant as seven bytes: type, D, M, E, V, S, L; a free parameter's
// byte is its value + 26.
extern core::FixedArray<std::uint8_t, 0, 6> GameCodeBytes;

// New Game: draws every free parameter (or, while a network game is set up,
// takes the agreed ones) into NextGame.
void RollGameParameters();
// Next Game: steps the free parameters on like an odometer whose lowest
// wheel is the landscape.
void StepGameParameters();
