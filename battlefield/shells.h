// Shells in flight: their slots, their flight and drawing, and what a hit
// does to the tank, the score and the game.
#pragma once

#include <cstdint>

#include "platform/surface.h"

// My side's shells: a violet head and a yellow tail.
constexpr platform::Colour MyShellHead = 0xF000F0;
constexpr platform::Colour MyShellTail = 0xFFFF;

// The first free shell slot of 1..last, 0 when none is free.
int FirstFreeShellSlot(int last);
// The last free shell slot, searching from 50 down; 0 when none is free.
int LastFreeShellSlot();
// Puts a shell into `slot`, launched at Now from (x0, y0) with the
// horizontal speed vx (negative = to the left), the upward speed vy and the
// gravity g. Slope and Curve are taken from the magnitude of vx, so the
// shell's height form holds in either direction.
void LaunchShell(int slot, std::int32_t x0, std::int32_t y0, float vx, float vy, float gravity,
                 int owner, platform::Colour head, platform::Colour tail);

// The hit box of the tank in `tank`'s slot, from its column and tilt class.
struct HitBox {
    std::int32_t Left, Top, Right, Bottom;
};
HitBox TankHitBox(int tank);

// Task of ShellTimer: erases every shell, moves the flying ones along their
// parabolas, tests them against the other side's tanks and the ground, and
// draws them as two-coloured streaks.
void MoveShells();
// A shell of the other side hit the tank in `tank`'s slot.
void HandleTankHit(int tank, int slot);
// My tank (0..2) or a reinforcement (−10..−1) is destroyed by the shell in
// `slot`.
void DestroyMyTank(int tank, int slot);
// The enemy tank in slot 3..12 is destroyed.
void DestroyEnemyTank(int tank);
// The peer reports that its tank in slot 3..5 was destroyed by this side's
// shell in `slot`.
void DestroyPeerTank(int tank, int slot);
