#include "battlefield/tanks.h"

#include <algorithm>
#include <cstdlib>

#include "battlefield/firing.h"
#include "battlefield/gunnery.h"
#include "battlefield/records.h"
#include "battlefield/sun.h"
#include "core/guard.h"
#include "core/numbers.h"
#include "displays/counters.h"
#include "game/gamecycle.h"
#include "game/keyboard.h"
#include "game/mainloop.h"
#include "game/mainwindow.h"
#include "game/state.h"
#include "network/netstate.h"
#include "network/poll.h"
#include "platform/clock.h"
#include "platform/surface.h"
#include "sound/music.h"

using core::Floor;
using core::Nearest;
using platform::RasterOp;
using platform::Rnd;

std::int32_t AutoMoveTime = 0, AutoMoveInterval = 0;

namespace {

constexpr int kTypeZorizudErod = 0;
constexpr int kTypeDefenseTanks = 1;
constexpr int kTypeAttack = 2;

constexpr int kFirstEnemy = 3;
constexpr int kLastEnemy = 12;
constexpr int kEntryColumn = 10;  // my side enters here; tank 0 never stands left of it
constexpr int kMaskOffset = 120;  // sprite sheet: a cell's mask lies this far below it
constexpr int kSpriteW = 32, kSpriteH = 30;
constexpr int kShellBarX = 290, kShellBarW = 6;

// The computer plays my side while the demo player's timer runs.
bool DemoMode() { return AutoPlayTimer.Period > 0; }
bool Connected() { return Net.State >= 16; }
bool SinglePlay() { return Net.State < 2; }
bool Playing() { return Game.Phase == PhasePlaying; }
bool OnField(const TankSlot& t) { return t.X > 0 && t.X < Game.FieldWidth; }

// Enemy slots in use are 3 to n + 2: in the end phase the enemy may field as
// many tanks as there are reinforcements. The table holds ten.
int EnemySlotsInUse() {
    return std::clamp(std::max(Game.EnemyTankCount, -FirstTankSlot), 0,
                      kLastEnemy - kFirstEnemy + 1);
}

// The smallest X of the enemies on the field; the field's width when none.
int LeftmostEnemyOnField() {
    int e = Game.FieldWidth;
    for (int k = kFirstEnemy; k <= kLastEnemy; ++k)
        if (OnField(Tanks[k])) e = std::min(e, Tanks[k].X);
    return e;
}

// A tank that has just fired a slow shot moves no faster than the shot in
// that direction; a speed and a shot of opposite signs don't limit each
// other (and a new tank, whose last shot is 100, is not held back).
long long CapByLastShot(const TankSlot& t, long long v) {
    if (v < 0 && t.LastShotVX < 0) return std::max<long long>(v, t.LastShotVX);
    if (v > 0 && t.LastShotVX > 0) return std::min<long long>(v, t.LastShotVX);
    return v;
}

// Attack: my tank standing at the border line wins; in a connected network
// game a peer tank at its own border line wins for the peer.
void DecideAttack() {
    for (int k = 0; k <= 2; ++k) {
        TankSlot& t = Tanks[k];
        if (t.X <= 0 || t.X < Game.BorderX) continue;
        ClockTick = Now;
        if (Connected()) {
            Game.NetWon = 1;
            Game.NetEndLeader = 1;
            Net.FinalState = -1;
            Net.FinalTime = static_cast<std::int32_t>(static_cast<long long>(Now) - Game.StartTime);
            Net.Breakthrough = 1;
            Net.SendStateNow = 1;
            PollNetwork();
        }
        SunMood = 1;
        t.Speed = -3;
        if (k == 0) {
            MoveKeys[0].Right = 0;
            MoveKeys[0].Left = 5;
        }
        DecideGame(true);
        return;
    }
    if (!Connected()) return;
    for (int k = kFirstEnemy; k <= 5; ++k) {
        TankSlot& t = Tanks[k];
        if (t.X <= 0 || t.X > Game.PeerBorderX) continue;
        Game.NetLost = 1;
        Game.NetEndFollower = 1;
        SunMood = -1;
        t.Speed = 3;
        DecideGame(true);
        return;
    }
}

bool ReinforcementAtBorder() {
    for (int k = FirstTankSlot; k <= -1; ++k)
        if (static_cast<long long>(Tanks[k].X) + Tanks[k].Speed >= Game.BorderX) return true;
    return false;
}

// The demo player fires sooner at an enemy that comes close.
void HurryDemoFire() {
    if (!Playing() || AutoPlayBurst != 0) return;
    const int gap = std::abs(LeftmostEnemyOnField() - Tanks[0].X);
    if (gap < Game.BorderZone) {
        AutoPlayTimer.Period = gap + 384;
        AutoPlayBurst = 2;
    }
}

// Grows the dirty box by the sprite corner of a tank standing on `column`
// (kept within the terrain table) and answers the corner's x.
int IncludeSprite(long long column) {
    const int c = static_cast<int>(
        std::clamp<long long>(column, Terrain.Lower(), std::max(Terrain.Lower(), Terrain.Upper())));
    const TerrainColumn& t = Terrain[c];
    DirtyMinX = std::min(DirtyMinX, t.SpriteX);
    DirtyMaxX = std::max(DirtyMaxX, t.SpriteX);
    DirtyMinY = std::min(DirtyMinY, t.SpriteY);
    DirtyMaxY = std::max(DirtyMaxY, t.SpriteY);
    return t.SpriteX;
}

struct StepContext {
    int aimTank = -11;
    int limitX = 0;  // my side advances no farther than this
    int front = 0;   // my side's front (sprite x) plus the enemies' keep-off distance
};

// Adds every tank's present and predicted sprite to the dirty box and finds
// my side's front.
void CollectDirtyBox(StepContext& s) {
    const bool playing = Playing();
    int front = 0;
    for (int k = FirstTankSlot; k <= kLastEnemy; ++k) {
        const TankSlot& t = Tanks[k];
        if (!OnField(t)) continue;
        const bool mine = k <= 2;
        const int sx = IncludeSprite(t.X);
        if (mine) front = std::max(front, sx);
        const long long v = CapByLastShot(t, t.Speed);
        const bool allowed =
            mine || v > 0 || (playing ? t.X > front + 65 : Game.GameType == kTypeAttack);
        const bool unblocked =
            !mine || (k >= 0 && (v < 0 || Game.GameType == kTypeZorizudErod)) || t.X < s.limitX;
        if (allowed && unblocked) {
            const int px = IncludeSprite(t.X + v);
            if (mine) front = std::max(front, px);
        }
    }
    s.front = front + 65;
}

// Turns the dirty box into TankRect (merged with the previous step's own
// rectangle) and lays the static background under it into P1, whose origin
// on the field the box's corner then holds.
void PrepareLayer() {
    const int w = Game.FieldWidth, h = Game.FieldHeight;
    DirtyMinX = std::max(DirtyMinX - 10, 0);
    DirtyMinY = std::max(DirtyMinY - 20, 0);
    DirtyRect r;
    r.X = DirtyMinX;
    r.Y = DirtyMinY;
    r.Width = std::min(DirtyMaxX - r.X + 60, w);
    r.Height = std::min(DirtyMaxY - r.Y + 70, h);
    r.Right = r.X + r.Width;
    r.Bottom = r.Y + r.Height;
    if (r.Right > w) {
        r.Width -= r.Right - w;
        r.Right = w;
    }
    if (r.Bottom > h) {
        r.Height -= r.Bottom - h;
        r.Bottom = h;
    }
    TankRect = r;
    if (PrevTankRect.Width > 0) {
        TankRect.X = std::min(r.X, PrevTankRect.X);
        TankRect.Y = std::min(r.Y, PrevTankRect.Y);
        TankRect.Right = std::max(r.Right, PrevTankRect.Right);
        TankRect.Bottom = std::max(r.Bottom, PrevTankRect.Bottom);
        TankRect.Width = TankRect.Right - TankRect.X;
        TankRect.Height = TankRect.Bottom - TankRect.Y;
    }
    if (TankRect.Width > 0 && TankRect.Height > 0)
        P1.Blit(0, 0, TankRect.Width, TankRect.Height, Wall, TankRect.X, TankRect.Y);
    PrevTankRect = r;
    DirtyMinX = TankRect.X;
    DirtyMinY = TankRect.Y;
    P1.SetPenWidth(2);
}

// The speed a tank drives at this step, stored as its speed.
int StepSpeed(int k, TankSlot& t) {
    long long v = t.Speed;
    if (DemoMode() && v < 0) {
        // The demo game grows calmer: one step slower per two minutes.
        v += (static_cast<long long>(ClockTick) - Game.StartTime) / 120000;
        if (v > 1) v = -1;
    }
    v = CapByLastShot(t, v);
    if (k >= kFirstEnemy && SinglePlay() && t.X > Game.ForwardLineX) {
        // Enemies behind the forward line always drive at the player.
        if (t.X > Game.StopX) {
            v = -4;
        } else if (t.X > Game.BorderX) {
            v = -2;
        } else if (v == 0) {
            v = -1;
        } else if (v > 0) {
            v = -v;
        }
    }
    v = std::max<long long>(std::min<long long>(v, FastSpeed), -static_cast<long long>(FastSpeed));
    t.Speed = static_cast<int>(v);
    return t.Speed;
}

bool MayTryMove(int k, const TankSlot& t, int v, const StepContext& s) {
    if (!Playing()) return k >= kFirstEnemy ? t.X > s.front : t.X < s.limitX;
    if (k >= kFirstEnemy) return v > 0 || t.X > s.front + 10 * k;
    if (k >= 0)
        return v < 0 || (SinglePlay() && Game.GameType == kTypeZorizudErod) ||
               t.X < s.limitX - 5 * k - 10;
    return t.X < s.limitX - 5 * -k - 10;
}

void MoveTank(int k, TankSlot& t, int v, const StepContext& s) {
    if (v == 0 || !MayTryMove(k, t, v, s)) return;
    const int nx = t.X + v;
    if (nx <= kEntryColumn || nx >= Game.FieldWidth || nx == t.X) return;
    t.X = nx;
    TankStepTimer.Period = 100;
    if (k <= 2 && Connected() && Playing()) Net.SendStateNow = 1;
}

bool AimedByPlayer(int k, int aimTank) {
    if (k < 0 || k > 2) return false;
    if (aimTank >= -10) return k == aimTank;
    return k >= 1 || !DemoMode();
}

// The barrel, in P1 coordinates: the aimed tank's firing solution, or the
// barrel at rest, or the recoil of a shot just fired swinging back to rest.
void DrawBarrel(int k, const TankSlot& t, int sx, int sy, const TiltEntry& e, int aimTank) {
    const int ox = DirtyMinX, oy = DirtyMinY;
    if (AimedByPlayer(k, aimTank)) {
        ComputeFiringSolution(k);
        const Barrel& b = Barrels[k];
        P1.SetPenColour(BarrelColours[0]);
        P1.MoveTo(b.BaseX - ox, b.BaseY - oy);
        P1.LineTo(b.TipX - ox, b.TipY - oy);
        return;
    }
    const bool mine = k <= 2;
    const int px = sx + e.PivotX, py = sy + e.PivotY;
    int ex = sx + (mine ? e.RightRestX : e.LeftRestX);
    int ey = sy + (mine ? e.RightRestY : e.LeftRestY);
    Barrel& b = Barrels[k];
    const int r = b.Recoil;
    if (r > 0) {
        b.Recoil -= 1;
        if (r >= 4) {
            // Pushed back along the shot's direction (enemies fire to the left).
            ex = Nearest(px + (mine ? 1 : -1) * r * static_cast<double>(b.BaseX) / 6);
            ey = Nearest(py - r * static_cast<double>(b.BaseY) / 6);
        } else {
            ex = Nearest(px + (ex - px) * (6 - r) / 6.0);
            ey = Nearest(py + (ey - py) * (6 - r) / 6.0);
        }
    }
    P1.SetPenColour(BarrelColours[t.Kind]);
    P1.MoveTo(ex, ey);
    P1.LineTo(px, py);
}

// A cell of the sprite sheet into P1: its mask (120 px lower) by AND, then
// the image by OR.
void Stamp(int dx, int dy, int width, int height, int sheetX, int sheetY) {
    if (width <= 0 || height <= 0) return;
    P1.Blit(dx, dy, width, height, bmpTenkici, sheetX, sheetY + kMaskOffset, RasterOp::And);
    P1.Blit(dx, dy, width, height, bmpTenkici, sheetX, sheetY, RasterOp::Paint);
}

void DrawTank(int k, const TankSlot& t, int aimTank) {
    const TerrainColumn& c = Terrain[t.X];
    const TiltEntry& e = TiltTable[c.Tilt];
    const int sx = c.SpriteX - DirtyMinX, sy = c.SpriteY - DirtyMinY;
    DrawBarrel(k, t, sx, sy, e, aimTank);
    // An enemy past the border line wakes the enemy's fire.
    if (k >= kFirstEnemy && t.X < Game.BorderX && EnemyFireTimer.Period == 0 &&
        (!Playing() || SinglePlay()))
        EnemyFireTimer.Period = Nearest((Rnd() + 1) * 500);
    Stamp(sx, sy, kSpriteW, kSpriteH, kSpriteW * c.Tilt, kSpriteH * t.Kind);
    if (t.ShellsLoaded > 0) {
        const int h = 5 * std::min(t.ShellsLoaded, 6) - 2;
        Stamp(sx + 10, sy + kSpriteH, kShellBarW, h, kShellBarX, kSpriteH * t.Kind);
    }
}

void MoveAndDrawAll(const StepContext& s) {
    for (int k = FirstTankSlot; k <= kLastEnemy; ++k) {
        TankSlot& t = Tanks[k];
        if (k == 0 && t.X < kEntryColumn) t.X = kEntryColumn;
        if (!OnField(t)) continue;
        MoveTank(k, t, StepSpeed(k, t), s);
        DrawTank(k, t, s.aimTank);
    }
}

bool InkReaches(const TextImage& counter) {
    return counter.InkRight >= TankRect.X && counter.InkBottom >= TankRect.Y;
}

// The tank layer into the back buffer, and what that covered.
void PresentLayer() {
    if (TankRect.Width > 0 && TankRect.Height > 0)
        EkranB.Blit(TankRect.X, TankRect.Y, TankRect.Width, TankRect.Height, P1, 0, 0);
    FrameDirty = 1;
    // The sun frame redraws a counter the tanks were drawn over.
    if (InkReaches(BigCounter) || (Game.GameType == kTypeDefenseTanks && InkReaches(SmallCounter)))
        SunRayTimer.Due = 0;
    EkranB.SetPenWidth(1);
    if (TankRect.Y + TankRect.Height >= Game.StatusBandTop) Game.StatusDirty = 1;
    DirtyMinX = Game.FieldWidth;
    DirtyMaxX = 0;
    DirtyMinY = Game.FieldHeight;
    DirtyMaxY = 0;
    if (Net.SendStateNow == -1) Net.SendStateNow = 1;
}

void StepTanks(int aimTank) {
    if (Game.GameType == kTypeAttack && Playing()) DecideAttack();
    // A reinforcement reaching the border line ends the game.
    if (Game.Phase == PhaseDecided && ReinforcementAtBorder()) {
        FinishGame();
        return;
    }
    if (!DemoMode()) {
        TankStepTimer.Period = 0;  // a tank that moves switches it on again
    } else {
        HurryDemoFire();
    }
    StepContext s;
    s.aimTank = aimTank;
    const bool heldBack =
        FirstTankSlot < 0 || Game.GameType == kTypeDefenseTanks || Game.GameType == kTypeAttack;
    s.limitX = heldBack ? LeftmostEnemyOnField() - 30 : Game.FieldWidth;
    CollectDirtyBox(s);
    PrepareLayer();
    MoveAndDrawAll(s);
    PresentLayer();
}

// Once decided, tank 0 drives back to the left, slower as it nears the edge.
void Retreat() {
    const int x0 = Tanks[0].X;
    MoveKeys[0].Right = 0;
    MoveKeys[0].Left =
        x0 > 200 ? Nearest(static_cast<double>(x0) * FastSpeed / (2.0 * Game.FieldWidth)) : 0;
}

// The demo player's steering of tank 0, at its own pace.
void SteerDemoTank() {
    if (static_cast<long long>(Now) <= static_cast<long long>(AutoMoveTime) + AutoMoveInterval)
        return;
    AutoMoveTime = Now;
    if (!Playing()) {
        Retreat();
        return;
    }
    const int x0 = Tanks[0].X;
    const int d = LeftmostEnemyX - x0;
    const double f = std::max(static_cast<double>(d) / Game.FieldWidth, 0.1);
    const double g = Game.GameType == kTypeAttack ? 3 * f : f;
    AutoMoveInterval = Nearest((Rnd() + f + 0.1) * 1000);
    const int sp = std::min(Nearest((Rnd() + f) * FastSpeed * 0.25), HalfFastSpeed);
    MoveIntent& keys = MoveKeys[0];
    // Backing off unless a rule below drives on.
    keys.Left = sp;
    keys.Right = 0;
    auto drive = [&keys](int right, int left) {
        keys.Right = right;
        keys.Left = left;
    };
    if (x0 < 200) {
        drive(2 * sp, 0);
    } else if (Game.GameType == kTypeAttack && x0 >= Game.ForwardLineX &&
               LeftmostEnemyX > Game.BorderX) {
        drive(FastSpeed, 0);  // no enemy left of the border line: rush
    } else if (Game.GameType == kTypeDefenseTanks && x0 >= Game.ForwardLineX) {
        drive(0, 2 * sp);
    } else {
        const double r = Rnd();
        if (r < g || d > 400) drive(2 * sp, 0);
    }
}

// My tank's speed from its move keys: limited, and slowing down right of the
// border line to stop at the stop line.
int KeySpeed(int k) {
    const TankSlot& t = Tanks[k];
    long long b = static_cast<long long>(MoveKeys[k].Right) - MoveKeys[k].Left;
    if (b > 0) {
        b = std::min<long long>(b, Game.MaxSpeed);
        if (t.X >= Game.BorderX) {
            if (t.X > Game.StopX || Game.BorderZone <= 0) {
                b = 0;
            } else {
                b = Nearest(static_cast<double>(b) * (Game.StopX - t.X) / Game.BorderZone);
            }
        }
    } else {
        b = std::max<long long>(b, -static_cast<long long>(Game.MaxSpeed));
    }
    return static_cast<int>(b);
}

// A shot flag from its key mode: 0 Always, 1 Never, 2 as the key is held.
void SetShotFlag(std::int32_t& flag, std::int32_t mode, std::int32_t keyDown) {
    if (mode == 0) flag = 1;
    if (mode == 1) flag = 0;
    if (mode == 2) flag = keyDown;
}

}  // namespace

void DecideGame(bool timeCounter) {
    Game.Phase = PhaseDecided;
    ReinforcementTimer.Period = 1000;
    CounterattackTimer.Period = 384;
    if (timeCounter) UpdateTimeCounter();
    if (MusicMuted == 0) PlayMusic();
}

void MoveAndDrawTanks(int aimTank) {
    core::Guarded([aimTank] { StepTanks(aimTank); });
}

void SteerMyTanks() {
    if (DemoMode()) {
        SteerDemoTank();
    } else if (!Playing()) {
        Retreat();  // overrides the keys at every step
    }
    bool allStill = true;
    for (int k = 0; k <= 2; ++k) {
        const int b = KeySpeed(k);
        if (b != Tanks[k].Speed) {
            Tanks[k].Speed = b;
            if (Connected() && Playing()) Net.SendStateNow = -1;
        }
        if (b != 0) allStill = false;
    }
    if (allStill) {
        MoveRampTimer.Period = 0;
    } else {
        Game.LastMoveTime = Now;
    }
    SetShotFlag(DirectAim, Game.CtrlKeyMode, CtrlDown);
    SetShotFlag(AimingComputer, Game.ShiftKeyMode, ShiftDown);
    MoveAndDrawTanks(-11);
}

void RampMoveSpeeds() {
    // Tank 0 always; tanks 1 and 2 when the game has them.
    const int tanks = std::clamp(Game.MyTankCount, 1, 3);
    for (int k = 0; k < tanks; ++k)
        for (std::int32_t* key : {&MoveKeys[k].Right, &MoveKeys[k].Left})
            if (*key > 0 && *key < Game.RampLimit) *key += 2;
}

void SpawnMyTank(int slot) {
    TankSlot& t = Tanks[slot];
    t.X = kEntryColumn;
    t.LastShotVX = 100;
    t.ShellsLoaded = slot < 0 ? 3 : Game.ShellCount;
    // My tanks 2 and 3 are brought in and driven by their own keys.
    if (slot == 1 || slot == 2) return;
    if (!DemoMode()) {
        TankEntryTimer.Period = Nearest((Rnd() + 2) * 200);
    } else {
        AutoPlayTimer.Period = 300;
        AutoMoveInterval = 300;
        TankEntryTimer.Period = 100;
    }
    if (!Playing() || SinglePlay()) {
        EnemySpawnTimer.Period = 1000;
        if (!Connected()) EnemySpeedTimer.Period = 1500;
    }
    if (slot == 0) {
        // Tank 0 drives in; the entry timer releases the key again.
        MoveKeys[0].Right = Nearest(Rnd() * Game.Landscape + 3);
        MoveKeys[0].Left = 0;
    } else if (slot == FirstTankSlot) {
        t.Speed = Nearest((Rnd() + 1) * HalfFastSpeed);
    } else {
        t.Speed = FastSpeed;  // one that re-enters after being destroyed
    }
}

void SpawnEnemyTank() {
    const int n = EnemySlotsInUse();
    int count = 0, largest = 0, free = 0;
    for (int k = kFirstEnemy; k <= n + 2; ++k) {
        const int x = Tanks[k].X;
        if (x > 0) {
            count += 1;
            largest = std::max(largest, x);
        } else if (x == 0 && free == 0) {
            free = k;
        }
    }
    if (count >= n) {
        EnemySpawnTimer.Period = 0;
        return;
    }
    if (free == 0) return;
    const int w = Game.FieldWidth;
    // A new tank waits until the last one has left the entry area.
    const bool areaClear = w - Floor((Rnd() + 1) * 30) > largest;
    if (!areaClear && !DemoMode() && Playing()) return;
    TankSlot& t = Tanks[free];
    t.X = w - 5;
    t.Kind = Floor(3 * Rnd()) + 1;
    t.ShellsLoaded = 3;
    t.Speed = Playing() ? Nearest(-3 - Floor(5 * Rnd()))
                        : Nearest((Rnd() + 0.5) * -static_cast<double>(HalfFastSpeed));
}

void SetEnemySpeeds() {
    if (Connected()) return;
    const bool playing = Playing();
    int front = 0;
    for (int k = FirstTankSlot; k <= (playing ? 2 : -1); ++k) front = std::max(front, Tanks[k].X);
    const int n = EnemySlotsInUse();
    for (int k = kFirstEnemy; k <= n + 2; ++k) {
        TankSlot& t = Tanks[k];
        if (t.X <= 0) continue;
        // Each enemy keeps its own distance from my front.
        const int d = t.X < Game.BorderX ? Floor(65 * Rnd()) + front + 10 * k : front + 2 * k + 15;
        if (playing) {
            const int lim = t.X >= Game.BorderX ? FastSpeed : Game.MaxSpeed;
            int v = Nearest(-2 - Floor(Rnd() * lim * t.ShellsLoaded * 0.25));
            if (t.X < d || t.ShellsLoaded <= 0) v = 1;  // backs off to the right
            t.Speed = v;
        } else {
            if (t.Speed > -Game.MaxSpeed) t.Speed -= 2;
            if (t.X < d) t.Speed = 0;
        }
    }
}
