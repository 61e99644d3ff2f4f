// The sun's light on the title, and its shimmer.
#pragma once

#include <cstdint>

#include <vector>

#include "core/bounded.h"
#include "platform/surface.h"

// The shimmer's colour ranges.
extern core::FixedArray<std::int32_t, 0, 5> ShimmerRange;

// Task of TitleLightTimer.
void UpdateTitleLight();
// Task of TitleShimmerTimer.
void ShimmerTitle();
// The title in the sky: its place, its light and its pixels (unlit and lit).
extern std::int32_t TitleX, TitleY, TitleWidth, TitleHeight, TitleBottom;
extern std::int32_t TitleLight, TitleDirty, TitleSunDistance;
// The sun lights the title while it passes between these two x.
extern std::int32_t TitleLightFromX, TitleLightToX;
extern std::vector<platform::Pixel> TitlePixels, TitleWorkPixels;

// The sun frame's glow on the part of the title near the sun.
void GlowTitleNearSun();
