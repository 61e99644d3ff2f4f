// My side's shots and the aiming computer.
#pragma once

#include <cstdint>

// The aim point relative to the turret of the tank aimed last: AimX − pivot
// x and pivot y − AimY.
extern std::int32_t AimDX, AimDY;
// The barrel tip of the tank aimed last.
extern std::int32_t TipX, TipY;
// The largest launch values of my shells so far in this run.
extern float MaxShotVX, MaxShotVY, MaxShotGravity;

// Computes the firing solution of my tank (0..2) toward (AimX, AimY) and
// stores it in the tank's Barrels entry: the pivot, the tip 15 px along the
// launch direction, and the launch speeds and gravity. An aim point
// straight above or below the turret leaves the last solution.
void ComputeFiringSolution(int tank);
// Fires my tank 0..2 along its solution; −1, −2, −3 (the mouse buttons:
// left, right, middle) fire the tank of mine holding the most shells, −2
// with a fresh solution.
void FireShell(int tank);
