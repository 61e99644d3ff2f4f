// The terrain: its surface, its painting and the tank placement table.
#pragma once

// Fills the rim palettes of rising, flat and falling ground (once).
void InitTerrainPalettes();
