#include "battlefield/firing.h"

#include <algorithm>
#include <cmath>

#include "battlefield/records.h"
#include "battlefield/shells.h"
#include "battlefield/tanks.h"
#include "core/numbers.h"
#include "displays/counters.h"
#include "game/commands.h"
#include "game/keyboard.h"
#include "game/mainloop.h"
#include "game/mainwindow.h"
#include "game/playwindow.h"
#include "game/state.h"
#include "network/netstate.h"
#include "sound/effects.h"

std::int32_t AimDX = 0, AimDY = 0;
std::int32_t TipX = 0, TipY = 0;
float MaxShotVX = 0.0f, MaxShotVY = 0.0f, MaxShotGravity = 0.0f;

namespace {

// The fastest arc from the turret (px, py) through the target dx px to the
// side and h px above it that passes at least 7 px over the ground at every
// column between them (10 px off either end). A shell launched with the
// horizontal speed v is at height y(x) = (vy / v) x − g x² / (2 v²) above the
// turret after x px; through the target and the point 7 px over column i it
// needs v² = g (dx − rel) / (2 K). The smallest such v limits the arc, and
// an arc slower than a column's v passes higher there. Answers false when no
// column gives an acceptable speed; best starts at (and stays below) vmax.
bool FindClearArc(std::int32_t px, std::int32_t py, std::int32_t dx, float h, float g,
                  float vmax, float& best, float& vyBest) {
    const float fdx = static_cast<float>(dx);
    const float span = std::fabs(fdx);
    best = vmax;
    bool found = false;
    const std::int32_t aimX = px + dx;
    const std::int32_t last = std::max(aimX, px) - 10;
    for (std::int32_t i = std::min(aimX, px) + 10; i <= last; ++i) {
        const float rel = static_cast<float>(i - px);
        const float ground = static_cast<float>(py - Terrain[i].SurfaceY + 7);
        const float k = ground / rel - h / fdx;
        if (k == 0.0f) continue;
        const float q = (fdx - rel) / k;
        if (!(q > 0.0f)) continue;
        const float vc = std::sqrt(q * g / 2.0f);
        if (vc >= MinShellSpeed && vc <= vmax && vc < best && span / vc > 1.0f) {
            best = vc;
            found = true;
            const float t = span / vc;
            vyBest = g * t / 2.0f + h / t;
        }
    }
    return found;
}

// My tank (0..2) holding the most shells, the first of equals; −1 when none
// holds any.
int TankWithMostShells() {
    int tank = -1;
    std::int32_t most = 0;
    for (int k = 0; k <= 2; ++k) {
        if (Tanks[k].ShellsLoaded > most) {
            most = Tanks[k].ShellsLoaded;
            tank = k;
        }
    }
    return tank;
}

bool Usable(const Barrel& b) {
    return b.VX != 0.0f && std::isfinite(b.VX) && std::isfinite(b.VY) && std::isfinite(b.Gravity);
}

}  // namespace

void ComputeFiringSolution(int tank) {
    TankStepTimer.Period = 100;  // the tank step keeps running while a tank is aimed
    const TerrainColumn& column = Terrain[Tanks[tank].X];
    const TiltEntry& tilt = TiltTable[column.Tilt];
    const std::int32_t px = column.SpriteX + tilt.PivotX;
    const std::int32_t py = column.SpriteY + tilt.PivotY;
    const std::int32_t dx = AimX - px;
    AimDX = dx;
    if (dx == 0) return;
    AimDY = py - AimY;
    const std::int32_t ground = Terrain[AimX].SurfaceY;

    // The target's height: the pointer itself (lifted out of the ground by
    // the aiming computer), or just above the ground under it.
    std::int32_t ty = ground - 10;
    if (DirectAim == 1) {
        if (AimY > ground && AimingComputer == 1) AimY = ground - 10;
        ty = AimY;
    }
    ty = std::max(ty, 0);
    const float m = static_cast<float>(py - ty);

    const float fdx = static_cast<float>(dx);
    const float sign = dx > 0 ? 1.0f : -1.0f;
    const float t = std::fabs(fdx) / static_cast<float>(Game.FieldWidth);
    const float vmax = MinShellSpeed + ShellSpeedRange * t;
    const float g = (2.5f - t) * 10.0f;
    const float vyMax = std::sqrt(2.0f * g * static_cast<float>(py));  // just reaches the top
    const float h = AimingComputer == 1 ? m : static_cast<float>(AimDY);

    float vx = 0.0f, vy = 0.0f, time = 0.0f;
    if (h > 0.0f) {
        // The arc's top at height h, then (without the aiming computer) the
        // fall from the pointer's height to the target.
        vy = std::sqrt(2.0f * g * h);
        time = vy / g;
        if (AimingComputer != 1)
            time += std::sqrt(2.0f * std::fabs(static_cast<float>(AimY - ty)) / g);
        vx = time > 1.0f ? fdx / time : fdx;
    } else {
        vy = std::sqrt(2.0f * g);
        time = std::max(std::sqrt(2.0f * std::fabs(m) / g) + vy / g, 0.1f);
        vx = fdx / time;
        if (m != 0.0f && h != 0.0f) {
            vx += sign * (vmax - vx) * h / m;
            time = std::max(fdx / vx, 0.1f);
            vy = g * time / 2.0f + m / time;
        }
    }
    if (std::fabs(vx) > vmax) {
        vx = sign * vmax;
        time = std::max(fdx / vx, 1.0f);
        vy = g * time / 2.0f + m / time;
    }
    const float vx0 = vx, vy0 = vy;

    if (AimingComputer == 1) {
        const float target = DirectAim == 1 ? static_cast<float>(py - AimY) : m;
        float best = 0.0f, vyBest = 0.0f;
        if (FindClearArc(px, py, dx, target, g, vmax, best, vyBest)) {
            vx = best;
            vy = vyBest;
        } else if (vmax < std::fabs(fdx)) {
            // Nothing clears the hill: as fast as allowed, unless that arc
            // would leave the picture.
            vx = vmax;
            time = std::fabs(fdx) / vmax;
            vy = g * time / 2.0f + m / time;
            if (vy > vyMax) {
                vx = vx0;
                vy = vy0;
            }
        }
        if (dx < 0) vx = -std::fabs(vx);
    }
    if (vy > vyMax) {
        vx = vyMax * vx / vy;
        vy = vyMax;
    }
    if (vx > 0.0f && vx < MinShellSpeed) vx = MinShellSpeed;

    const float length = std::sqrt(vx * vx + vy * vy);
    // A degenerate or non-finite solution keeps the last one.
    if (!std::isfinite(length) || !(length >= 0.1f)) return;
    const std::int32_t tipX = core::Nearest(px + vx * 15.0 / length);
    const std::int32_t tipY = core::Nearest(py - vy * 15.0 / length);
    TipX = tipX;
    TipY = tipY;
    Barrel& barrel = Barrels[tank];
    barrel = Barrel{px, tipX, py, tipY, barrel.Recoil, vx, vy, g};
}

void FireShell(int tank) {
    if (AutoPlayTimer.Period != 0) return;  // the computer plays my tanks
    const bool rightButton = tank == -2;
    if (tank < 0) tank = TankWithMostShells();
    if (tank < 0 || Tanks[tank].ShellsLoaded <= 0) return;
    const int slot = FirstFreeShellSlot(Net.State >= 2 ? 25 : 50);
    if (slot == 0) return;
    if (DirectAim == 1 || AimingComputer == 1 || rightButton) MoveAndDrawTanks(tank);
    Barrel& barrel = Barrels[tank];
    // A barrel that has no solution yet (no tank step aimed it) has no
    // horizontal speed to fly with: compute one now. Without one (the aim
    // point straight above the turret) the tank doesn't fire.
    if (!Usable(barrel)) ComputeFiringSolution(tank);
    if (!Usable(barrel)) return;
    const std::int32_t lastShotVX = core::Nearest(barrel.VX);

    const std::int32_t x0 = std::max(barrel.BaseX, 1);
    LaunchShell(slot, x0, barrel.BaseY, barrel.VX, barrel.VY, barrel.Gravity, tank, MyShellHead,
                MyShellTail);
    MaxShotVX = std::max(MaxShotVX, barrel.VX);
    MaxShotVY = std::max(MaxShotVY, barrel.VY);
    MaxShotGravity = std::max(MaxShotGravity, barrel.Gravity);
    TankSlot& shooter = Tanks[tank];
    shooter.LastShotVX = lastShotVX;
    shooter.ShellsLoaded -= 1;
    if (SoundMuted == 0) PlayMyShotSound(tank);

    if (Game.Phase == PhasePlaying) {
        Game.MyShots += 1;
        Game.LastFiringTank = tank;
        const bool connected = Net.State >= 16;
        if (connected) Net.SendStateNow = -1;
        if (Game.GameType < 2) {
            // A shot costs a point in the defense types; in a connected
            // network game the points follow from the counters.
            if (connected) {
                UpdatePointsCounter();
            } else if (Points > 0) {
                Points -= 1;
                UpdatePointsCounter();
            }
        }
    }

    ShellTimer.Period = 15;
    RefillTimer.Period = shooter.ShellsLoaded == 0 && x0 > Game.HalfWidth ? ScaledSecond : 1000;
    // A shot wakes the enemy's fire.
    if (EnemyFireTimer.Period == 0 && (Game.Phase != PhasePlaying || Net.State < 2))
        EnemyFireTimer.Period = 500;
    if (SlowComputer >= 0) Game.StatusDirty = 1;
}
