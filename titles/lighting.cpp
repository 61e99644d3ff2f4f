#include "titles/lighting.h"

core::FixedArray<std::int32_t, 0, 5> ShimmerRange;
std::int32_t TitleX = 0, TitleY = 0, TitleWidth = 0, TitleHeight = 0, TitleBottom = 0;
std::int32_t TitleLight = 0, TitleDirty = 0, TitleSunDistance = 0;
std::int32_t TitleLightFromX = 0, TitleLightToX = 0;
std::vector<platform::Pixel> TitlePixels, TitleWorkPixels;

void UpdateTitleLight() {}  // will step the title's light cycle
void ShimmerTitle() {}      // will make the title's inner pixels shimmer
void GlowTitleNearSun() {}  // will brighten the title near the sun
