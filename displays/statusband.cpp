#include "displays/statusband.h"

#include "game/mainloop.h"

// Will draw the clocks, shot statistics and efficiencies; for now a full
// redraw only marks its time, as the real one does.
void DrawStatusBand(int quick) {
    if (quick == 0) StatusRefreshTime = Now;
}

void PaintGradientSquare() {}  // will fill Grad with its nine-vertex gradient
float GradientPhase = 0.0f;
