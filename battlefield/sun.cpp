#include "battlefield/sun.h"

std::int32_t SunX = 0;
float MsPerPixel = 0.0f;
std::int32_t SunMood = 0;

void InitSunRays() {}     // will compute the ray cells' positions and lengths
void AdvanceSun() {}      // will step the sun and take the sunset decision
void FlickerSunRays() {}  // will draw the sun's face and flickering rays
void ResetSun() {}  // will place and draw the sun at the game's start
