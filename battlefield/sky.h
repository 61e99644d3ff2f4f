// The first two layers of a new scene on the back buffer: the sky's bands of
// blue and the five ridges of hills behind the battlefield. Both only paint;
// nothing they compute is kept.
#pragma once

// Horizontal bands over the whole picture (Game.ScreenWidth ×
// Game.ScreenHeight), each a little less green than the one above. Leaves the
// back buffer's pen as wide as a band.
void DrawSky();
// Five random-walk ridges over the play field, far (blue) to near (green),
// each darker from the border line rightwards. Leaves the pen 1 px wide,
// which the terrain's painting relies on.
void DrawHills();
