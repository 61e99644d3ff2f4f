#include "displays/statusband.h"

void DrawStatusBand(int) {}  // will draw clocks, shot statistics and efficiencies
void PaintGradientSquare() {}  // will fill Grad with its nine-vertex gradient
