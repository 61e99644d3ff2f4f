// The sun: the game clock crossing the sky.
#pragma once

#include <cstdint>

extern std::int32_t SunX;     // left edge of the sun's picture
extern float MsPerPixel;      // Zorizud Erod: game ms per pixel of the sun's path

// Fills the geometry of the eight sun rays (once, at window set-up).
void InitSunRays();
// Task of SunStepTimer: moves the sun one pixel and decides a Zorizud Erod
// game at sunset. Not built yet: does nothing.
void AdvanceSun();
// Task of SunRayTimer: redraws the sun with new rays and pushes the title's
// lighting and the counters. Not built yet: does nothing.
void FlickerSunRays();
// Puts the sun back at the left for a new game.
void ResetSun();
// The sun's face: 1 happy (my side won), −1 sad, 0 plain.
extern std::int32_t SunMood;
