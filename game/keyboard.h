// The keyboard: game commands and my tanks' keys on the play field.
#pragma once

#include <cstdint>

#include "core/bounded.h"

extern std::int32_t CtrlDown;   // 1 while Ctrl is held
extern std::int32_t ShiftDown;  // 1 while Shift is held
// The flags of the next shot: 1 = the shell passes through the pointer (0 =
// it reaches the pointer's height and comes down on the target below), and
// 1 = the aiming computer computes the shot.
extern std::int32_t DirectAim, AimingComputer;
// 1 while the keypad key of that direction is held (7 8 9 / 4 5 6 / 1 2 3).
extern core::FixedArray<std::int32_t, 1, 9> KeypadDir;

// keyCode is a Windows virtual-key code; shift the modifier bits (Alt = 4).
// Every key that reaches the handlers is consumed (keyCode becomes 0).
void Ekran_KeyDown(int& keyCode, int shift);
void Ekran_KeyUp(int& keyCode, int shift);
// Task of PointerKeysTimer: moves the pointer while keypad keys are held.
void MovePointerByKeys();
