// The terrain: its surface, its painting and the tank placement table.
#pragma once

#include <cstdint>

#include "core/bounded.h"
#include "platform/surface.h"

// Rim and shading colours of one kind of ground, indexed [b][d]: b the
// boundary (0 the surface, 1 to 3 the lower edges of layers 1 to 3), d the
// distance from it in pixels (0 to 10). Entries no boundary uses are 0.
using RimPalette = core::FixedArray<core::FixedArray<platform::Colour, 0, 10>, 0, 3>;

// Ground rising to the right, flat ground, ground falling to the right.
extern RimPalette RisePalette, FlatPalette, FallPalette;

// Fills the rim palettes of rising, flat and falling ground (once).
void InitTerrainPalettes();

// Computes the surface of every column of Terrain (in a network game keeps
// the one received), the slopes, Game/NextGame.SurfaceMaxY and
// SkyPanelHeight, and paints the ground's four layers on the back buffer.
void GenerateTerrain();

// Fills every column's tilt class (in a network game keeps the received
// ones), its mirror class and the sprite corner of a tank standing there.
void BuildTankPlacement();

// The walk's segments: the scale drawn once per terrain for a landscape
// roughness (1 to 10), and the length of one new segment at that scale.
float TerrainSegmentScale(std::int32_t landscape);
std::int32_t TerrainSegmentLength(float scale);
