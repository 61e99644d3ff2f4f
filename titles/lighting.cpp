#include "titles/lighting.h"

core::FixedArray<std::int32_t, 0, 5> ShimmerRange;

void UpdateTitleLight() {}  // will step the title's light cycle
void ShimmerTitle() {}      // will make the title's inner pixels shimmer
