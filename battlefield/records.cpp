/*
 * Holds the battlefield state that the firing, gunnery and explosion code share by index;
 * InitBattlefieldTables has to run before a shot needs a turret pivot, a barrel colour or the
 * enemy's gravity.
 */
#include "battlefield/records.h"

// Slots 0 to 2 are my tanks, 3 to 12 the enemy's, negative ones my reinforcements; Barrels uses
// the same index.
core::FixedArray<TankSlot, -10, 12> Tanks;
core::FixedArray<Barrel, -10, 12> Barrels;
// Slots count from 1, so a search result of 0 means none is free.
core::FixedArray<ShellSlot, 1, 50> Shells;
core::DynArray<TerrainColumn> Terrain;
core::FixedArray<TiltEntry, 0, 8> TiltTable;
core::FixedArray<ExplosionSlot, 1, 50> Explosions;
DirtyRect TankRect, PrevTankRect;
std::int32_t DirtyMinX = 0, DirtyMaxX = 0, DirtyMinY = 0, DirtyMaxY = 0;
core::FixedArray<MoveIntent, 0, 2> MoveKeys;
core::FixedArray<platform::Colour, 0, 3> BarrelColours;
float Gravity = 0.0f;
// Loops over my side start here; at 0 they skip the reinforcements, and FireForPlayer(-1) finds no
// shooter.
std::int32_t FirstTankSlot = 0;

void InitBattlefieldTables() {
    // Classes 1..4: ground falling to the right, ever steeper; 5..8 the same
    // slopes rising to the right, 5 the steepest.
    static constexpr TiltEntry kTilts[9] = {
        {2, 5, 15, 6, 28, 2, 32, 16, 16, 14, 12, 12},
        {5, 2, 17, 6, 30, 6, 30, 18, 15, 15, 11, 11},
        {5, -1, 16, 6, 29, 11, 30, 20, 15, 15, 11, 10},
        {6, -2, 16, 9, 28, 16, 26, 26, 13, 15, 10, 6},
        {7, -1, 15, 12, 24, 23, 22, 29, 11, 15, 10, 2},
        {-2, 22, 7, 11, 14, -2, 22, 29, 11, 15, 2, 10},
        {-3, 20, 7, 9, 17, -3, 26, 26, 13, 15, 6, 10},
        {-2, 14, 12, 7, 23, -3, 30, 20, 15, 15, 10, 11},
        {1, 11, 13, 7, 27, 0, 30, 18, 15, 15, 11, 11},
    };
    for (int i = 0; i <= 8; ++i) TiltTable[i] = kTilts[i];
    // Violet, dark green, red, orange.
    BarrelColours[0] = 0xF000F0;
    // The low byte is red: 0x60C0 is red C0 with green 60, hence orange.
    BarrelColours[1] = 0x6000;
    BarrelColours[2] = 0xF0;
    BarrelColours[3] = 0x60C0;
    // Only the computer enemy's shots use this; from a pivot at y 500 it caps their climb at
    // sqrt(2 × 10 × 500) = 100.
    Gravity = 10.0f;
}
