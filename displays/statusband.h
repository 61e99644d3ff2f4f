// The status band along the bottom of the play field: the run, wall and game
// clocks, the six shot statistics under the panel's icons, the overall
// efficiency with its mood face, and the game code. In slow mode every text
// is printed plainly in a fixed colour; otherwise its letters are filled
// from the gradient square Grad over a textured shadow, and the place in the
// square drifts slowly, so the band's colours keep changing.
#pragma once

#include <cstdint>
#include <string>

// quick 0: full redraw (clocks included), and StatusRefreshTime = Now;
// 1: everything but the clocks. Both set FrameDirty.
void DrawStatusBand(int quick);

// Fills the 512 × 512 gradient square whose colours texture the band's text:
// eight triangles fanning round a white centre (once, at window set-up).
void PaintGradientSquare();
// Phase of the status band's colour drift, drawn anew for each game.
extern float GradientPhase;

// A duration as the band's clocks show it: seconds, then mm:ss, hh:mm:ss,
// and from one day on d:hh:mm:ss (42, 05:07, 1:00:00:00).
std::u16string ClockText(std::int32_t ms);

// A share in per cent, rounded to hundredths with halves to even.
struct Percent {
    std::int32_t hundredths = 0;  // 6667 for 66.67 %
    float value = 0.0f;           // hundredths / 100
};
// part · 100 / whole; whole must be above 0.
Percent PercentOf(std::int32_t part, std::int32_t whole);
// "66.67%" in the user's decimal sign (two decimals, no grouping).
std::u16string PercentText(Percent p);

// What the band prints for the current game's counts.
struct BandFigures {
    std::u16string myShots, enemiesDestroyed, marksmanship, myTanksLost, enemyShots,
        enemyEfficiency, overall;
    float overallPercent = 0.0f;  // the overall efficiency, %
};
BandFigures CurrentBandFigures();

// The scratch pictures' size (IspRez and IspSat).
inline constexpr int BandScratchWidth = 177, BandScratchHeight = 49;
