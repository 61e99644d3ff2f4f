// Shells given back to the tanks over time.
#pragma once

// Task of RefillTimer.
void RefillShells();
