// The mouse on the play field and the command buttons: aiming and the
// mouse's shots, the buttons' hover and pressed looks with the caption under
// a hovered button, and the commands the keyboard shares.
#pragma once

#include <cstdint>

#include "core/bounded.h"

// The aim point: where the mouse pointer (or the keypad pointer) is; the
// middle of the field while the pointer is on the button row.
extern std::int32_t AimX, AimY;
// The last mouse position on the play field.
extern std::int32_t PointerX, PointerY;
// Looks of the buttons now and before the last mouse event: 0 plain,
// 1 hover, 2 pressed. Entries 0..8 are the nine buttons; the rest stay 0.
extern core::FixedArray<std::int32_t, 0, 15> ButtonState, PrevButtonState;

// Looks of a button.
constexpr std::int32_t ButtonPlain = 0;
constexpr std::int32_t ButtonHover = 1;
constexpr std::int32_t ButtonPressed = 2;

// The play field's mouse events. button: 1 left, 2 right, 4 middle (for a
// move, the buttons held); shift: Shift 1, Ctrl 2, Alt 4; x, y in pixels.
void Ekran_MouseDown(int button, int shift, int x, int y);
void Ekran_MouseUp(int button, int shift, int x, int y);
void Ekran_MouseMove(int button, int shift, int x, int y);
void Ekran_DblClick();

// Restores the caption strip under the row from the static background; the
// strip is nine buttons wide, so a long caption goes whole.
void EraseButtonCaption(int button);
// Writes the button's caption (Continue for a paused Pause button, Sound on
// for a muted Sound button) under the row.
void ShowButtonCaption(int button);

// mode 1 pauses, −1 resumes, 0 toggles; after a game is over 0 and −1 start
// a New Game. The main loop moves the game's times on by the pause once
// Game.ResumeTime is set.
void SetPause(int mode);
// The Sound command: effects and music off, or both on again.
void ToggleSound();
// The Network Game command: ends a connected network game, and opens the
// network dialog or forgets that it was opened.
void ToggleNetworkDialog();
