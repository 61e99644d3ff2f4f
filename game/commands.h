// The command buttons and the commands they share with the keyboard.
#pragma once

// mode 1 pauses, −1 resumes, 0 toggles (and after a game is over starts a
// New Game).
void SetPause(int mode);
