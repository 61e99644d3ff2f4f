#include "battlefield/shells.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <exception>

#include "battlefield/explosions.h"
#include "battlefield/records.h"
#include "battlefield/sun.h"
#include "battlefield/tanks.h"
#include "core/numbers.h"
#include "displays/counters.h"
#include "game/mainloop.h"
#include "game/mainwindow.h"
#include "game/playwindow.h"
#include "game/state.h"
#include "network/netstate.h"
#include "network/poll.h"
#include "sound/effects.h"

using core::Nearest;

namespace {

bool SinglePlay() { return Net.State < 2; }
bool Connected() { return Net.State >= 16; }
bool Playing() { return Game.Phase == PhasePlaying; }
bool DefenseType() { return Game.GameType < 2; }

// The rectangle (x, y, w, h) lies in the source area at (ax, ay) of aw × ah:
// its left and top edges may touch the area's, its right and bottom edges
// must lie inside.
bool Holds(std::int32_t ax, std::int32_t ay, std::int32_t aw, std::int32_t ah, std::int32_t x,
           std::int32_t y, std::int32_t w, std::int32_t h) {
    return x >= ax && y >= ay && x + w < ax + aw && y + h < ay + ah;
}

bool CounterHolds(const TextImage& counter, const ShellSlot& s) {
    return !counter.Text.empty() && Holds(counter.OffsetX, counter.Top, counter.Width,
                                          counter.Height, s.EraseX, s.EraseY, s.EraseW, s.EraseH);
}

// Restores what the shell's last streak covered, from the cheapest picture
// that holds all of it: the tank layer, a lit counter, or the background.
void EraseShell(const ShellSlot& s) {
    const std::int32_t x = s.EraseX, y = s.EraseY, w = s.EraseW, h = s.EraseH;
    if (Holds(TankRect.X, TankRect.Y, TankRect.Width, TankRect.Height, x, y, w, h)) {
        EkranB.Blit(x, y, w, h, P1, x - TankRect.X, y - TankRect.Y);
    } else if (Game.GameType == 1 && CounterHolds(SmallCounter, s)) {
        EkranB.Blit(x, y, w, h, pb36d, x - SmallCounter.OffsetX, y - SmallCounter.Top);
    } else if (CounterHolds(BigCounter, s)) {
        EkranB.Blit(x, y, w, h, pb48d, x - BigCounter.OffsetX, y - BigCounter.Top);
    } else {
        EkranB.Blit(x, y, w, h, Wall, x, y);
    }
    FrameDirty = 1;
}

// Height of the shell's parabola d px from its launch column (d ≥ 0). The
// slope is taken from the magnitude of VX, so the form holds for shells
// flying left as well as right.
std::int32_t HeightAt(const ShellSlot& s, std::int32_t d) {
    const float slope = s.VY / std::fabs(s.VX);
    const float curve = s.Gravity / (2.0f * s.VX * s.VX);
    return Nearest(s.Y0 - (slope - d * static_cast<double>(curve)) * d);
}

// Whether the tank in slot k is one the shell may hit: on the field, of the
// other side, not the shooter, and not my first tank once the game is
// decided.
bool Target(const ShellSlot& s, int k) {
    if (k == s.Owner || (k == 0 && !Playing()) || Tanks[k].X <= 0) return false;
    const bool enemyShell = s.Owner >= 3 && s.Owner <= 12;
    return enemyShell ? k <= 2 : k >= 3;
}

// The flight from the last drawn column (the launch column before the first
// drawing) to x crosses the tank's hit box. Even a fast shell that jumped
// over the box since the last step is caught: the horizontal test spans the
// whole way flown, the vertical one the parabola at the box's edges.
bool Hits(const ShellSlot& s, std::int32_t x, const HitBox& box) {
    const std::int32_t from = s.LastX < 1 ? s.X0 : s.LastX;
    const bool across =
        (box.Right >= from && x >= box.Left) || (from >= box.Left && box.Right >= x);
    if (!across || s.VX == 0.0f) return false;
    const std::int32_t yLeft = HeightAt(s, std::abs(box.Left - s.X0));
    const std::int32_t yRight = HeightAt(s, std::abs(box.Right - s.X0));
    return (yLeft >= box.Top && yRight <= box.Bottom) || (yLeft <= box.Bottom && yRight >= box.Top);
}

// The first tank the shell hits on its way to x, or FirstTankSlot − 1 for
// none.
int TankHit(const ShellSlot& s, std::int32_t x) {
    for (int k = FirstTankSlot; k <= 12; ++k)
        if (Target(s, k) && Hits(s, x, TankHitBox(k))) return k;
    return FirstTankSlot - 1;
}

// The shell as a 6-px streak along its flight, the front half in the head
// colour, and the rectangle that erases it at the next step.
void DrawShell(ShellSlot& s, std::int32_t x, std::int32_t y, double t) {
    const double vyNow = s.VY - t * s.Gravity;
    const double length = std::sqrt(static_cast<double>(s.VX) * s.VX + vyNow * vyNow);
    const std::int32_t a = length > 0 ? Nearest(s.VX * 3 / length) : 0;
    const std::int32_t b = length > 0 ? Nearest(vyNow * 3 / length) : 0;
    if (a >= 1) {
        s.EraseX = x - 1;
        s.EraseW = 2 * a + 2;
    } else {
        s.EraseX = x + 2 * a - 1;
        s.EraseW = 2 - 2 * a;
    }
    if (2 * b >= 1) {
        s.EraseY = y - 2 * b - 1;
        s.EraseH = 2 * b + 2;
    } else {
        s.EraseY = y - 1;
        s.EraseH = 2 - 2 * b;
    }
    EkranB.SetPenColour(s.HeadColour);
    EkranB.MoveTo(x, y);
    EkranB.LineTo(x + 2 * a, y - 2 * b);
    EkranB.SetPenColour(s.TailColour);
    EkranB.MoveTo(x, y);
    EkranB.LineTo(x + a, y - b);
    FrameDirty = 1;
    s.LastX = x;
    s.LastY = y;
}

// One step of a flying shell; answers whether it still counts as flying.
bool MoveShell(int slot) {
    ShellSlot& s = Shells[slot];
    const std::int32_t dt = Now - s.FireTime;
    if (dt <= 10) return true;  // just launched
    const double t = dt * 0.005;  // one time unit is 200 ms
    const std::int32_t x = Nearest(s.VX * t + s.X0);
    if (x <= 0 || x >= Game.FieldWidth) {
        s.X0 = 0;  // left the field; its last drawing was erased this step
        return false;
    }
    const std::int32_t y = Nearest(s.Y0 - t * (s.VY - t * s.Gravity / 2));
    // Still at the muzzle: neither tested nor drawn.
    if (std::abs(x - s.X0) <= 12 && std::abs(y - s.Y0) <= 12) return true;

    const int hit = TankHit(s, x);
    bool flying = false;
    if (y < Terrain[x].SurfaceY - 2) {
        DrawShell(s, x, y, t);
        flying = true;
    } else {
        s.X0 = 0;
        if (slot <= 25 && Connected() && Playing()) Net.SendStateNow = -1;
    }
    if (hit >= FirstTankSlot) {
        // In a network game each side resolves the hits on its own tanks;
        // a shell reaching one of the peer's is only removed.
        if (hit <= 2 || !Playing() || SinglePlay()) {
            const HitBox box = TankHitBox(hit);
            HandleTankHit(hit, slot);
            StartExplosion(box.Left, box.Top, box.Right, box.Bottom);
        }
        s.X0 = -s.X0;  // the next step erases it and frees the slot
    }
    return flying;
}

void LosePoints() {
    Points = Points > 100 ? Points - 100 : 0;
}

// In a connected network game the finish is settled between the two sides:
// the leader fixes the final time and sends the end at once, the follower
// waits for the leader's final message.
void ReportNetworkEnd(std::int32_t finalTime) {
    if (Net.IsLeader == 0) {
        Game.NetEndFollower = 1;
        Net.FinalTime = -1;
    } else {
        Game.NetEndLeader = 1;
        Net.FinalState = -1;
        Net.FinalTime = finalTime;
    }
}

void SendStateAtOnce() {
    Net.SendStateNow = 1;
    PollNetwork();
}

// The enemy's next shot comes half a second later than it would have.
void PauseEnemyFire() {
    if (EnemyFireTimer.Period == 0) return;
    const std::int32_t from = EnemyFireTimer.Due - Now < 0 ? Now : EnemyFireTimer.Due;
    EnemyFireTimer.Due = static_cast<std::int32_t>(static_cast<std::uint32_t>(from) + 500u);
}

}  // namespace

int FirstFreeShellSlot(int last) {
    for (int i = 1; i <= last; ++i)
        if (Shells[i].X0 == 0) return i;
    return 0;
}

int LastFreeShellSlot() {
    for (int i = 50; i >= 1; --i)
        if (Shells[i].X0 == 0) return i;
    return 0;
}

void LaunchShell(int slot, std::int32_t x0, std::int32_t y0, float vx, float vy, float gravity,
                 int owner, platform::Colour head, platform::Colour tail) {
    ShellSlot& s = Shells[slot];
    s.X0 = x0;
    s.Y0 = y0;
    s.LastX = s.LastY = 0;
    // Nothing of this shell is on the screen yet; a rectangle left by the
    // slot's previous shell would be restored over whatever stands there now.
    s.EraseW = s.EraseH = 0;
    s.Gravity = gravity;
    s.VX = vx;
    s.VY = vy;
    s.Slope = vy / std::fabs(vx);
    s.Curve = gravity / (2.0f * vx * vx);
    s.Owner = owner;
    s.HeadColour = head;
    s.TailColour = tail;
    s.FireTime = Now;
}

HitBox TankHitBox(int tank) {
    const TerrainColumn& column = Terrain[Tanks[tank].X];
    const TiltEntry& tilt = TiltTable[column.Tilt];
    return {column.SpriteX, column.SpriteY, column.SpriteX + tilt.BoxWidth,
            column.SpriteY + tilt.BoxHeight};
}

void MoveShells() {
    EkranB.SetPenWidth(2);
    for (int i = 50; i >= 1; --i) {
        ShellSlot& s = Shells[i];
        if (s.X0 == 0) continue;
        if (s.EraseW > 0 && s.EraseH > 0) EraseShell(s);
        if (s.X0 < 0) s.X0 = 0;  // finished: erased once, now free
    }
    int active = 0;
    for (int i = 1; i <= 50; ++i) {
        if (Shells[i].X0 <= 0) continue;
        try {
            if (MoveShell(i)) active += 1;
        } catch (const std::exception&) {
            // A shell whose flight can't be computed (a speed that is not a
            // number, a column off the terrain) is dropped, so that the
            // others fly on.
            Shells[i].X0 = 0;
        }
    }
    if (active == 0 && Net.State < 15) ShellTimer.Period = 0;
    if (Net.SendStateNow == -1) Net.SendStateNow = 1;
}

void HandleTankHit(int tank, int slot) {
    if (tank > 2) {
        if (SinglePlay() || !Playing()) DestroyEnemyTank(tank);
    } else if (!Playing()) {
        if (tank != 0) DestroyMyTank(tank, slot);
    } else if (Game.GameType == 1 && Game.TimeOrTanks < 2) {
        // Defense Tanks: that was the last tank to lose. It stays on the
        // field, and the game is decided.
        ClockTick = Now;
        Game.MyTanksLost += 1;
        Game.LastLostTank = tank;
        Game.LastLostSlot = slot;
        UpdatePointsCounter();
        if (Connected()) {
            Game.NetLost = 1;
            ReportNetworkEnd(Now - Game.StartTime);
            SendStateAtOnce();
        }
        SunMood = 1;
        DecideGame(true);
    } else {
        if (Game.GameType == 1) Game.TimeOrTanks -= 1;
        DestroyMyTank(tank, slot);
    }
    if (SlowComputer >= 0) Game.StatusDirty = 1;
}

void DestroyMyTank(int tank, int slot) {
    const bool playing = Playing();
    if (playing) {
        Game.MyTanksLost += 1;
        Game.LastLostTank = tank;
        Game.LastLostSlot = slot;
        if (Connected()) SendStateAtOnce();  // the loss is reported at once
    }
    if (SoundMuted == 0) PlayMyTankLostSound(tank);
    if (tank <= 0) {
        SpawnMyTank(tank);
        if (tank == 0 && (!playing || SinglePlay())) PauseEnemyFire();
    } else if (MoveKeys[tank].Right > 0) {
        SpawnMyTank(tank);
    } else {
        Tanks[tank].X = 0;
        Tanks[tank].ShellsLoaded = 0;
    }
    if (playing) {
        SunMood = -20;
        if (DefenseType()) {
            if (Connected()) {
                UpdatePointsCounter();
            } else {
                LosePoints();
                UpdatePointsCounter();
            }
        }
    }
}

void DestroyEnemyTank(int tank) {
    const bool playing = Playing();
    if (playing) Game.EnemiesDestroyed += 1;
    if (SoundMuted == 0) PlayEnemyTankLostSound(tank);
    if (playing) {
        // Before the border line an enemy is worth 100 points; one that got
        // past it costs 100 in the defense types.
        const bool early = Tanks[tank].X <= Game.BorderX;
        if (Connected()) {
            UpdatePointsCounter();
        } else if (DefenseType()) {
            if (early) {
                Points += 100;
            } else {
                LosePoints();
            }
            UpdatePointsCounter();
        }
        SunMood = early || !DefenseType() || Connected() ? 50 : -20;
    }
    Tanks[tank].X = 0;
    Tanks[tank].ShellsLoaded = 0;
    if (!playing || SinglePlay()) EnemySpawnTimer.Period = 1000;  // a new enemy follows
}

void DestroyPeerTank(int tank, int slot) {
    Shells[slot].X0 = 0;
    const HitBox box = TankHitBox(tank);
    StartExplosion(box.Left, box.Top, box.Right, box.Bottom);
    DestroyEnemyTank(tank);
    if (Game.GameType == 1 &&
        (Game.EnemiesDestroyed == NextGame.TimeOrTanks || !Playing())) {
        ClockTick = Now;
        UpdatePointsCounter();
        if (Connected()) {
            Game.NetWon = 1;
            ReportNetworkEnd(ClockTick - Game.StartTime);
            if (Net.IsLeader != 0) SendStateAtOnce();
        }
        SunMood = -1;
        DecideGame(true);
    }
}
