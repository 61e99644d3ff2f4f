#include "battlefield/explosions.h"

void AnimateDebris() {}  // will move and fade the debris particles

std::int32_t ExplWidth = 0;
std::int32_t ExplHeight = 0;
