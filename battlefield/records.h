// The battlefield's tables: tanks, barrels, shells, terrain columns, tilt
// classes, explosions, the tank layer's redraw rectangles and the move keys.
#pragma once

#include <cstdint>

#include "core/bounded.h"
#include "platform/surface.h"

struct TankSlot {
    std::int32_t X = 0;            // column (index into Terrain); 0 = slot empty
    std::int32_t Kind = 0;         // sprite colour row: 0 my side, 1..3 enemy kinds
    std::int32_t Speed = 0;        // pixels per tank step, negative = to the left
    std::int32_t ShellsLoaded = 0;
    std::int32_t LastShotVX = 0;   // rounded launch speed of the last shot; 100 on entry
};

struct Barrel {
    std::int32_t BaseX = 0, TipX = 0, BaseY = 0, TipY = 0, Recoil = 0;
    float VX = 0.0f, VY = 0.0f, Gravity = 0.0f;
};

struct ShellSlot {
    std::int32_t X0 = 0, Y0 = 0;        // launch point; X0 0 free, > 0 flying, < 0 finished
    std::int32_t LastX = 0, LastY = 0;  // drawn last; 0 before the first drawing
    std::int32_t EraseX = 0, EraseY = 0, EraseW = 0, EraseH = 0;
    float Gravity = 0.0f, VX = 0.0f, VY = 0.0f;
    float Slope = 0.0f;                 // VY / |VX|
    float Curve = 0.0f;                 // Gravity / (2 VX²)
    std::int32_t Owner = 0;             // tank index
    std::int32_t FireTime = 0;          // ms; moved on by pauses
    platform::Colour HeadColour = 0, TailColour = 0;
};

struct TerrainColumn {
    std::int32_t SurfaceY = 0;    // the first ground pixel
    std::int32_t Tilt = 0;        // tilt class 0..8 of a tank standing here
    std::int32_t MirrorTilt = 0;  // the same ground seen from the other side
    std::int32_t SpriteX = 0, SpriteY = 0;
    std::int32_t Slope = 0;       // SurfaceY(x) − SurfaceY(x − 1)
};

// Points relative to a tank sprite's top-left corner.
struct TiltEntry {
    std::int32_t LeftRestX, LeftRestY;    // rest end of an enemy barrel
    std::int32_t PivotX, PivotY;          // turret pivot: launch point, aim point
    std::int32_t RightRestX, RightRestY;  // rest end of my side's barrels
    std::int32_t BoxWidth, BoxHeight;     // hit box
    std::int32_t AnchorX, AnchorY;        // sprite corner = (column − AnchorX, surface − AnchorY)
    std::int32_t SpanLeft, SpanRight;     // columns used for the tank's tilt
};

struct Particle {
    std::int32_t X = 0;  // 0 = dead
    std::int32_t Y = 0;
};

struct ExplosionSlot {
    std::int32_t X = 0, Y = 0;  // top-left of the sampled tank area
    std::int32_t Life = 0;      // steps left; 0 = free
    core::FixedArray<Particle, -15, 15> Particles;
};

struct DirtyRect {
    std::int32_t X = 0, Y = 0, Width = 0, Height = 0;
    std::int32_t Right = 0, Bottom = 0;  // X + Width, Y + Height
};

struct MoveIntent {
    std::int32_t Left = 0;   // 0 = not driving that way, else the speed asked for
    std::int32_t Right = 0;
};

// Slots −10..−1 reinforcements, 0..2 my tanks, 3..12 enemy tanks.
extern core::FixedArray<TankSlot, -10, 12> Tanks;
extern core::FixedArray<Barrel, -10, 12> Barrels;
extern core::FixedArray<ShellSlot, 1, 50> Shells;
// One column for each x from −30 to the play field's width + 30.
extern core::DynArray<TerrainColumn> Terrain;
extern core::FixedArray<TiltEntry, 0, 8> TiltTable;
extern core::FixedArray<ExplosionSlot, 1, 50> Explosions;
extern DirtyRect TankRect, PrevTankRect;
extern std::int32_t DirtyMinX, DirtyMaxX, DirtyMinY, DirtyMaxY;
extern core::FixedArray<MoveIntent, 0, 2> MoveKeys;
// Barrel colour of each sprite colour row (0x00BBGGRR).
extern core::FixedArray<platform::Colour, 0, 3> BarrelColours;
// Gravity of the computer's shots.
extern float Gravity;
// The lowest tank slot in use: 0 while playing, down to −10 in the end phase.
extern std::int32_t FirstTankSlot;

// The tilt class of the same ground seen from the other side.
constexpr std::int32_t MirrorOf(std::int32_t tilt) { return tilt == 0 ? 0 : 9 - tilt; }

// Fills the constant tables: the tilt classes, the barrel colours and the
// computer's gravity.
void InitBattlefieldTables();
