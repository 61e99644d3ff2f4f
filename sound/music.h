// Music: random pieces once a game is decided.
#pragma once

// Task of MusicTimer: starts the next piece when one has ended.
void PollMusic();
// Stops the piece that plays.
void StopMusic();
// Starts random music once a game is decided.
void PlayMusic();
