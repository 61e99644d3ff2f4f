#include "battlefield/gunnery.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "battlefield/firing.h"
#include "battlefield/records.h"
#include "battlefield/shells.h"
#include "core/numbers.h"
#include "displays/counters.h"
#include "game/gamecycle.h"
#include "game/mainloop.h"
#include "game/mainwindow.h"
#include "game/playwindow.h"
#include "game/state.h"
#include "network/netstate.h"
#include "platform/clock.h"
#include "sound/effects.h"

std::int32_t LeftmostEnemyX = 0;
std::int32_t AutoPlayBurst = 0;
float MaxVY = 0.0f;
core::FixedArray<std::int16_t, 0, 19> RxState;

namespace {

using core::Floor;
using core::Nearest;
using platform::Rnd;

constexpr int kNoTank = -100;

// Tank slots in table order (at most the 23 of the tank table).
class SlotList {
public:
    void Add(int slot) { slots_[++size_] = slot; }
    int Size() const { return size_; }
    bool Empty() const { return size_ == 0; }
    // The n-th slot of the list (from 1), none past its end.
    int Nth(int n) const { return n >= 1 && n <= size_ ? slots_[n] : kNoTank; }
    // A random rank in a list of count: floor(r × count) + 1.
    static int RandomRank(int count) { return Floor(Rnd() * count) + 1; }
    // The first of the tanks standing farthest right, or left.
    int Rightmost() const { return Extreme(1); }
    int Leftmost() const { return Extreme(-1); }

private:
    int Extreme(int side) const {
        int best = slots_[1];
        for (int i = 2; i <= size_; ++i)
            if (side * (Tanks[slots_[i]].X - Tanks[best].X) > 0) best = slots_[i];
        return best;
    }
    core::FixedArray<int, 1, 23> slots_;
    int size_ = 0;
};

// A tank's turret pivot on its column: the launch point and the point aimed at.
struct Pivot {
    std::int32_t x = 0, y = 0;
};

Pivot PivotOf(std::int32_t column) {
    const TerrainColumn& c = Terrain[column];
    const TiltEntry& t = TiltTable[c.Tilt];
    return {c.SpriteX + t.PivotX, c.SpriteY + t.PivotY};
}

// The fastest horizontal launch speed for a target dx away: a whole field
// away is the slowest shell plus the full range.
float SpeedLimit(std::int32_t dx) {
    const float share = static_cast<float>(dx) / static_cast<float>(Game.FieldWidth);
    return static_cast<float>(Floor(share * ShellSpeedRange)) + MinShellSpeed;
}

// Which way the shooter fires: the enemy to the left, my side to the right.
constexpr int kLeft = -1, kRight = 1;

// A target as the shooter sees it: the target's column and pivot, its
// distance the way the shooter fires, its height above the shooter, and the
// speed limit for that distance.
struct Sight {
    std::int32_t column;
    Pivot p;
    std::int32_t dx, h;
    float vmax;
};

Sight SightOf(std::int32_t column, const Pivot& s, int side) {
    const Pivot p = PivotOf(column);
    const std::int32_t dx = side * (p.x - s.x);
    return {column, p, dx, s.y - p.y, SpeedLimit(dx)};
}

struct Launch {
    float vx = 0.0f;  // to the target
    float vy = 0.0f;  // upwards
};

struct Arc {
    bool found = false;
    float best = 0.0f;  // horizontal speed; the starting value when none found
    float vy = 0.0f;
    float time = 0.0f;  // time to the column that limits the arc
};

// Each column from 10 px off the shooter to 10 px off the target gives the
// horizontal speed of the parabola that passes through the target and 7 px
// over the ground there; the smallest accepted one is the fastest arc that
// clears every such column. A point on or below the chord to the target
// gives none: every arc clears it. Speeds are accepted from the slowest
// shell up to the target's speed limit (below it with strictLimit) and below
// best.
Arc SearchArc(const Pivot& s, const Sight& t, int side, float g, bool strictLimit, float best) {
    Arc arc;
    arc.best = best;
    const std::int32_t first = side == kLeft ? t.p.x + 10 : s.x + 10;
    const std::int32_t last = side == kLeft ? s.x - 10 : t.p.x - 10;
    for (std::int32_t i = first; i <= last; ++i) {
        const std::int32_t rel = std::abs(i - s.x);
        if (rel >= t.dx) continue;
        const std::int32_t lift = s.y - Terrain[i].SurfaceY + 7;
        const float k = static_cast<float>(lift) / static_cast<float>(rel) -
                        static_cast<float>(t.h) / static_cast<float>(t.dx);
        if (!(k > 0.0f)) continue;
        const float vc = std::sqrt(g / 2.0f * static_cast<float>(t.dx - rel) / k);
        const bool inLimit = strictLimit ? vc < t.vmax : vc <= t.vmax;
        if (!(vc >= MinShellSpeed) || !inLimit || !(vc < arc.best)) continue;
        arc.found = true;
        arc.best = vc;
        arc.time = static_cast<float>(rel) / vc;
        arc.vy = g * arc.time / 2.0f + static_cast<float>(lift) / arc.time;
    }
    return arc;
}

// A launch never leaves the top of the picture and is never slower than the
// slowest shell.
void KeepInPicture(Launch& l) {
    if (l.vy > MaxVY) {
        l.vx = MaxVY * l.vx / l.vy;
        l.vy = MaxVY;
    }
    if (l.vx < MinShellSpeed) l.vx = MinShellSpeed;
}

// The arc found after leading, else the first search's, else the speed
// limit straight at the target in use.
Launch ChooseLaunch(const Arc& led, const Arc& first, const Sight& t, float g) {
    Launch l;
    if (led.found) {
        l = {led.best, led.vy};
    } else if (first.found) {
        l = {first.best, first.vy};
    } else if (t.vmax > 0.0f && static_cast<float>(t.dx) >= t.vmax) {
        const float time = static_cast<float>(t.dx) / t.vmax;
        l = {t.vmax, g * time / 2.0f + static_cast<float>(t.h) / time};
    } else {
        l = {static_cast<float>(t.dx), g / 2.0f + static_cast<float>(t.h)};
    }
    KeepInPicture(l);
    return l;
}

// A barrel the computer fires points along the launch as a 15-px vector
// (vx taken positive for both sides) and recoils over the next tank steps.
void RecoilBarrel(int tank, float vx, float vy) {
    Barrel& b = Barrels[tank];
    const float l = std::sqrt(vx * vx + vy * vy);
    if (l > 0.0f) {  // a launch without a direction keeps the last one
        b.BaseX = Nearest(vx * 15.0f / l);
        b.BaseY = Nearest(vy * 15.0f / l);
    }
    b.TipX = b.TipY = 0;
    b.Recoil = 6;
}

bool Playing() { return Game.Phase == PhasePlaying; }

void AfterEnemyShot(int shooter) {
    if (SoundMuted == 0) PlayEnemyShotSound(shooter);
    ShellTimer.Period = 15;
    if (Playing() && RefillTimer.Period == 0) RefillTimer.Period = 1000;
    if (Playing() && SlowComputer >= 0) Game.StatusDirty = 1;
}

// The peer reported a shot of its tank: the barrel and the sound follow
// here; the shell itself arrives with the peer's state update.
void ReplayPeerShot(int peerTank) {
    const float vx = RxState[14], vy = RxState[15];
    Game.EnemyShots += 1;
    RecoilBarrel(peerTank, vx, vy);
    Tanks[peerTank].LastShotVX = Nearest(-vx);
    AfterEnemyShot(peerTank);
}

// The enemy's aim error before its reduction, for a target d px from the
// shooter standing at sx, on ground of the given tilt class.
float AimError(const TankSlot& shooter, std::int32_t sx, std::int32_t d, std::int32_t tilt) {
    const float w = static_cast<float>(Game.FieldWidth);
    const std::int32_t kind = shooter.Kind;
    const double idle = static_cast<double>(Now) - Game.LastMoveTime;
    float e = 0.0f;
    // A tank of mine that stood still long enough for this kind is hit.
    if (!(2.0 * idle > 5000.0 * kind)) {
        e = static_cast<float>((5000.0 - idle) * 0.25 / 5000.0);
        if (Game.GameType == 0 && Points < 5000) e = e * static_cast<float>(5000 - Points) / 5000.0f;
        e = e * static_cast<float>(d) / w;
        if (kind >= 2) {
            // Ground rising to the right hides the target from the right.
            if (tilt > 4) e += static_cast<float>(Rnd()) * static_cast<float>(9 - tilt) * 0.05f;
            e += static_cast<float>(Rnd()) * static_cast<float>(kind - 1) * 0.1f;
        }
    }
    if (AutoPlayTimer.Period > 0 || Game.GameType == 2) {
        // The enemy gets worse as the game goes on.
        e += static_cast<float>((static_cast<double>(Now) - Game.ClockStart) / 3000000.0);
    } else if (e > 0.0f) {
        // The nearer the shooter stands to the right edge, the better it aims.
        e = e * (w - static_cast<float>(sx)) / w;
    }
    return e;
}

// The computer's own enemy shot.
void FireComputerEnemyShell() {
    const std::int32_t w = Game.FieldWidth;

    SlotList targets, present;
    for (int k = FirstTankSlot; k <= 2; ++k) {
        const std::int32_t x = Tanks[k].X;
        if (x > 0) present.Add(k);
        if (x > 0 && x < w && (k != 0 || Playing())) targets.Add(k);
    }
    if (targets.Empty()) return;
    int target = targets.Nth(1);
    if (targets.Size() > 1)
        target = Rnd() > 0.25 ? targets.Rightmost()
                              : present.Nth(SlotList::RandomRank(targets.Size()));
    if (target == kNoTank) return;
    const Pivot t = PivotOf(Tanks[target].X);

    SlotList shooters;
    for (int k = 3; k <= 12; ++k)
        if (Tanks[k].X > t.x && Tanks[k].ShellsLoaded > 0) shooters.Add(k);
    if (shooters.Empty()) return;
    const int shooter =
        Rnd() > 0.25 ? shooters.Leftmost() : shooters.Nth(SlotList::RandomRank(shooters.Size()));
    const Pivot s = PivotOf(Tanks[shooter].X);

    const float g = Gravity;
    MaxVY = std::sqrt(2.0f * g * static_cast<float>(s.y));
    const Sight sight = SightOf(Tanks[target].X, s, kLeft);
    if (sight.dx == 0) return;
    const Arc first = SearchArc(s, sight, kLeft, g, false, sight.vmax);

    // Leading: aim where the target will be when the shell arrives.
    Sight aim = sight;
    Arc led;
    const std::int32_t speed = Tanks[target].Speed;
    if (SlowComputer >= 0 && speed != 0) {
        const float time = static_cast<float>(sight.dx) / first.best;
        const std::int32_t column =
            Nearest(time * static_cast<float>(speed) + static_cast<float>(t.x));
        aim = SightOf(std::clamp(column, 1, w), s, kLeft);
        if (aim.dx == 0) return;
        led = SearchArc(s, aim, kLeft, g, true, aim.vmax);
    }
    Launch l = ChooseLaunch(led, first, aim, g);

    if (Playing()) {
        Game.EnemyShots += 1;
        const float e = AimError(Tanks[shooter], s.x, aim.dx, Terrain[aim.column].Tilt);
        if (e > 0.0f) {
            const float error = ReduceAimError(e);
            if (Rnd() > 0.75)
                l.vy *= 1.0f + error;  // too high
            else
                l.vx *= 1.0f - error;  // too short
        }
        KeepInPicture(l);
    }

    RecoilBarrel(shooter, l.vx, l.vy);
    const int slot = LastFreeShellSlot();
    if (slot == 0) return;
    TankSlot& tank = Tanks[shooter];
    const bool kindOne = tank.Kind == 1;
    LaunchShell(slot, s.x, s.y, -l.vx, l.vy, g, shooter,
                kindOne ? 0xFFFF00 : BarrelColours[tank.Kind], kindOne ? 0x80C0FF : 0xFFFF);

    tank.LastShotVX = Nearest(-l.vx);
    if (Net.State < 2) {
        tank.ShellsLoaded -= 1;
        std::int32_t v = tank.Speed + 2;
        if (tank.X > Game.BorderX && v >= 0) v = -1;
        // An enemy out of shells stops once the game is decided.
        tank.Speed = tank.ShellsLoaded > 0 || Playing() ? v : 0;
    }
    AfterEnemyShot(shooter);
}

// How far my side's computer looks for enemies.
std::int32_t FireRange(int lastShooter) {
    if (!Playing()) return Game.FieldWidth;
    if (lastShooter == 0 && Game.GameType < 2) return Game.BorderX;
    return Tanks[0].X >= Game.ForwardLineX ? Game.FieldWidth : Game.StopX;
}

}  // namespace

float ReduceAimError(float e) {
    if (e > 0.25f) {
        e *= 0.5f;
        if (e > 0.25f) e = 0.15f;
    }
    return e;
}

void FireEnemyShell(int peerTank) {
    if (peerTank == 0)
        FireComputerEnemyShell();
    else if (peerTank >= 3 && peerTank <= 5)
        ReplayPeerShot(peerTank);
}

void FireForPlayer(int lastShooter) {
    const std::int32_t w = Game.FieldWidth;
    const bool demoPlayer = lastShooter == 0;
    LeftmostEnemyX = w;

    const std::int32_t range = FireRange(lastShooter);
    SlotList inRange, onField;
    for (int k = 3; k <= 12; ++k) {
        const std::int32_t x = Tanks[k].X;
        if (x > 0 && x < range) inRange.Add(k);
        if (x > 0 && x < w) onField.Add(k);
    }
    if (inRange.Empty()) {
        if (demoPlayer) {
            // The demo switch alone turns demo mode on or off.
            if (AutoPlayTimer.Period != 0) AutoPlayTimer.Period = 300;
            CounterattackTimer.Period = 300;
        }
        return;
    }
    int target = inRange.Leftmost();
    LeftmostEnemyX = Tanks[target].X;

    SlotList shooters;
    std::int32_t most = 0;
    for (int k = FirstTankSlot; k <= lastShooter; ++k) {
        if (Tanks[k].X > 0 && Tanks[k].ShellsLoaded > 0) {
            shooters.Add(k);
            most = std::max(most, Tanks[k].ShellsLoaded);
        }
    }
    if (shooters.Empty()) return;
    const std::int32_t front = Tanks[shooters.Rightmost()].X;
    const std::int32_t dist = LeftmostEnemyX - front;
    const float border = static_cast<float>(Game.BorderX);

    int shooter = shooters.Rightmost();
    if (dist >= 100) {
        // From afar the fire spreads over the enemies, the less the farther
        // forward my side stands (and not during a burst at a close enemy).
        if (inRange.Size() > 1) {
            float f = (border - static_cast<float>(front)) / border;
            if (f < 0.75f && AutoPlayBurst == 0) f = 0.75f;
            if (Rnd() > f) {
                target = onField.Nth(SlotList::RandomRank(inRange.Size()));
                if (target == kNoTank) return;
            }
        }
        SlotList full;
        for (int i = 1; i <= shooters.Size(); ++i)
            if (Tanks[shooters.Nth(i)].ShellsLoaded == most) full.Add(shooters.Nth(i));
        shooter = full.Rightmost();
        if (full.Size() > 1 && !(Rnd() > static_cast<float>(dist) / border))
            shooter = shooters.Nth(SlotList::RandomRank(full.Size()));
    }

    const Pivot s = PivotOf(Tanks[shooter].X);
    const Sight sight = SightOf(Tanks[target].X, s, kRight);
    if (sight.dx <= 0) return;
    // The player's last aim sets the gravity, as for my own shots (15 to 25).
    const float reach = std::min(std::abs(static_cast<float>(AimDX)) / static_cast<float>(w), 1.0f);
    const float g = (2.5f - reach) * 10.0f;
    MaxVY = std::sqrt(2.0f * g * static_cast<float>(s.y));
    const Arc first = SearchArc(s, sight, kRight, g, false, sight.vmax);

    // Leading, only at a far target that drives at my side.
    Sight aim = sight;
    Arc led;
    const std::int32_t speed = Tanks[target].Speed;
    if (SlowComputer >= 0 && dist > 100 && speed < 0) {
        const float time =
            first.time != 0.0f ? first.time : static_cast<float>(sight.dx) / first.best;
        std::int32_t n = std::max(
            Nearest(static_cast<float>(Tanks[target].X) + time * static_cast<float>(speed)), 1);
        if (n > w) n = w - 25;
        aim = SightOf(n, s, kRight);
        if (aim.dx == 0) return;
        led = SearchArc(s, aim, kRight, g, false, sight.vmax);
    }
    const Launch l = ChooseLaunch(led, first, aim, g);

    RecoilBarrel(shooter, l.vx, l.vy);
    const int slot = FirstFreeShellSlot(50);
    if (slot == 0) return;
    LaunchShell(slot, s.x, s.y, l.vx, l.vy, g, shooter, MyShellHead, MyShellTail);

    TankSlot& tank = Tanks[shooter];
    tank.ShellsLoaded -= 1;
    tank.LastShotVX = Nearest(l.vx);
    // A firing reinforcement slows down.
    if (tank.Speed - CreepSpeed > 0) tank.Speed -= CreepSpeed;

    if (SoundMuted == 0) PlayMyShotSound(shooter);
    if (shooter >= 0 && Playing()) {
        Game.MyShots += 1;
        if (Game.GameType < 2 && Points > 0) {
            Points -= 1;
            UpdatePointsCounter();
        }
    }

    ShellTimer.Period = 15;
    RefillTimer.Period = 1000;
    if (EnemyFireTimer.Period == 0) EnemyFireTimer.Period = 500;
    if (tank.ShellsLoaded < 2) {
        if (!Playing())
            RefillTimer.Period = 384;
        else if (tank.X > Game.HalfWidth)
            RefillTimer.Period = ScaledSecond;
    }
    if (Playing() && SlowComputer >= 0) Game.StatusDirty = 1;
}
