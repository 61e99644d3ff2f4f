// The sun's light on the title, and its shimmer.
#pragma once

#include <cstdint>

#include "core/bounded.h"

// The shimmer's colour ranges.
extern core::FixedArray<std::int32_t, 0, 5> ShimmerRange;

// Task of TitleLightTimer.
void UpdateTitleLight();
// Task of TitleShimmerTimer.
void ShimmerTitle();
