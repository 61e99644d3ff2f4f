// The sun: a face crossing the sky, the game clock of Zorizud Erod.
#pragma once

#include <cstdint>

#include "core/bounded.h"

// One of the eight rays: its cell in bmpSunce, its full size, its place in
// the sun picture, its mask row (0 = none), and how far it is shortened.
struct SunRay {
    std::int32_t SrcX = 0, SrcY = 0, Width = 0, Height = 0, DestX = 0, DestY = 0, MaskY = 0;
    std::int32_t Target = 0, MaxLength = 0, Length = 0;
};

extern std::int32_t SunX, SunY;                        // top-left of the 70 × 63 sun picture
extern std::int32_t SunXPlus25, SunXPlus35, SunRightX; // the disc's left edge, middle, right edge
extern std::int32_t SunFrame;                          // animation counter of the faces
// The face: n > 0 happy for n more frames, n < 0 sad for −n more, 0 plain;
// ±1 at a decision.
extern std::int32_t SunMood;
extern std::int32_t LitSunX;  // the sun's x at the title's last relighting
extern float MsPerPixel;      // Zorizud Erod: game ms per pixel of the sun's path
extern core::FixedArray<SunRay, 1, 8> SunRays;

// Fills the geometry of the eight sun rays (once, at window set-up).
void InitSunRays();
// The sun back at the left edge with new rays.
void ResetSun();
// Task of SunRayTimer: the rays flicker, and the sun frame is drawn.
void FlickerSunRays();
// Task of SunStepTimer: one pixel to the right; at the right edge the sun
// starts again, or in Zorizud Erod the sunset decides the game.
void AdvanceSun();
// Composes one sun frame into the back buffer, and pushes the lit title and
// the counters to it.
void DrawSun();
