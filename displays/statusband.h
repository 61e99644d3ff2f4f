// The status band under the command buttons.
#pragma once

// quick 0: full redraw; 1: the numbers only.
void DrawStatusBand(int quick);

// Fills the 512 × 512 gradient square whose colours texture the band's text.
void PaintGradientSquare();
// Phase of the status band's colour gradient, drawn anew for each game.
extern float GradientPhase;
