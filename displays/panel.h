// The bottom panel: the row of nine command buttons and the statistics
// icons beside it, drawn once per scene into the back buffer, and the
// snapshot of the finished battlefield that the dialog backdrop is made from.
#pragma once

#include <cstdint>
#include <vector>

#include "core/bounded.h"
#include "platform/surface.h"

// Button i (0..8) spans x from ButtonX[i] up to, not including,
// ButtonX[i + 1]. Order: New, Next, Same, Pause/Continue, Sound, Help,
// Settings, Network, End.
extern core::FixedArray<std::int32_t, 0, 17> ButtonX;

// Two barrel points (x1, y1, x2, y2) relative to a tank icon's top-left
// corner: the barrels of the first two icons end at IconBarrel2's first
// point, those of the last two at IconBarrel1's.
extern core::FixedArray<std::int32_t, 0, 3> IconBarrel1, IconBarrel2;

// Cells of the button sheets (B × B each, cell k at x = k·B; row 0 the
// masks or, for the frames, the hover look; row 1 the images or the pressed
// look).
constexpr int FrameCell = 0;
constexpr int SoundWorkCell = 12;  // sound on / sound off over this scene's panel
constexpr int PauseWorkCell = 13;  // Pause / Continue over this scene's panel

// The sheet of the current button size: Dugmici for 30-pixel buttons,
// DugmiciM for 25-pixel ones.
platform::Surface& ButtonSheet();

// A 32-bit device-independent bitmap's header, as the snapshot describes
// itself: a positive height means the bottom row comes first.
struct DibInfo {
    std::int32_t Size = 40;
    std::int32_t Width = 0;
    std::int32_t Height = 0;
    std::int16_t Planes = 1;
    std::int16_t BitCount = 32;
    std::int32_t Compression = 0;  // uncompressed
};

// Pixels (0x00RRGGBB) of a Width × Height picture stored bottom row first.
struct BottomUpPicture {
    std::int32_t Width = 0;
    std::int32_t Height = 0;
    std::vector<platform::Pixel> Pixels;
    // (x, y) with y counted from the bottom row; outside the picture it
    // throws std::out_of_range.
    platform::Pixel& At(int x, int y);
};

extern DibInfo DibHeader;
// The finished battlefield of this scene (without tanks, panel or
// counters), the play field's size; the dialog backdrop is made from it.
extern BottomUpPicture Backdrop;

// Fills the barrel points of the two panel tank icons (once).
void InitPanelIcons();
// Takes the battlefield snapshot, draws the command buttons and the
// statistics icons into EkranB and records where they lie (in Game and
// NextGame). Runs after the terrain is painted; it doesn't mark the frame.
void DrawBottomPanel();
// Turns the snapshot into the dialog backdrop and sets BackdropReady.
void MakeBackdrop();
