// Shells in flight.
#pragma once

// Task of ShellTimer: moves every flying shell, draws it and tests for hits.
void MoveShells();
