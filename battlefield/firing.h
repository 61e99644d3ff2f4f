// My side's shots and the aiming computer.
#pragma once

// Computes and stores the firing solution of my tank (0..2) toward the aim
// point, in its Barrels entry.
void ComputeFiringSolution(int tank);
// Fires my tank 0..2, or −1 for the mouse's left-button shot.
void FireShell(int tank);
