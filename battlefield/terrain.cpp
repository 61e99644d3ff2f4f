#include "battlefield/terrain.h"

void InitTerrainPalettes() {}  // will fill the rim colour palettes
