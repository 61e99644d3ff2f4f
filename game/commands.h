// The command buttons and the commands they share with the keyboard.
#pragma once

#include <cstdint>

// The aim point: where the mouse pointer (or the keypad pointer) is.
extern std::int32_t AimX, AimY;

// mode 1 pauses, −1 resumes, 0 toggles (and after a game is over starts a
// New Game).
void SetPause(int mode);
// The Sound command: effects on or off.
void ToggleSound();
// The Network Game command: opens the network dialog, or closes it.
void ToggleNetworkDialog();
