#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <utility>
#include <vector>

#include "battle_fixture.h"
#include "battlefield/firing.h"
#include "battlefield/gunnery.h"
#include "battlefield/records.h"
#include "core/numbers.h"
#include "displays/counters.h"
#include "game/gamecycle.h"
#include "game/mainloop.h"
#include "game/state.h"
#include "network/netstate.h"

namespace {

struct Point {
    int x, y;
};

// The battle on flat ground (every pivot 1 px left of its column), in a
// Defense Tanks game with the border line at 680, the player idle for long.
class Gunnery : public Battle {
protected:
    void SetUp() override {
        Battle::SetUp();
        Game.BorderX = 680;
        Game.StopX = 740;
        Game.ForwardLineX = 560;
        AimDX = 0;
        AutoPlayBurst = 0;
        CreepSpeed = 2;
        Now = 1000000;
        Game.ClockStart = Now;
        Game.LastMoveTime = 0;
    }

    static Point PivotAt(int column) {
        const TerrainColumn& c = Terrain[column];
        return {c.SpriteX + TiltTable[c.Tilt].PivotX, c.SpriteY + TiltTable[c.Tilt].PivotY};
    }
    static void Place(int slot, int x, int shells, int kind = 0, int speed = 0) {
        Tanks[slot] = TankSlot{x, kind, speed, shells, 100};
    }
    static int ShellsInFlight() {
        int n = 0;
        for (int i = 1; i <= 50; ++i) n += Shells[i].X0 != 0;
        return n;
    }
    // The shell's height d px from its launch point, in the hit test's form.
    static double HeightAt(const ShellSlot& s, double d) {
        return s.Y0 - (s.Slope - d * s.Curve) * d;
    }
    // Where the shell is back at its launch height.
    static double Range(const ShellSlot& s) { return s.Slope / s.Curve; }
};

TEST(GunneryAimError, ReductionCapsTheError) {
    struct Case {
        float e, reduced;
    };
    for (const Case c : {Case{0.0f, 0.0f}, {0.1f, 0.1f}, {0.25f, 0.25f}, {0.4f, 0.2f},
                         {0.5f, 0.25f}, {0.6f, 0.15f}, {3.0f, 0.15f}}) {
        EXPECT_FLOAT_EQ(ReduceAimError(c.e), c.reduced) << c.e;
    }
}

// With no aim error the enemy's shell comes down on the target's pivot, and
// over a hill it passes at least 7 px above the ground everywhere between.
TEST_F(Gunnery, EnemyShotWithoutErrorLandsOnTheTarget) {
    struct Case {
        const char* ground;
        int kind;
        platform::Colour head, tail;
    };
    const auto hill = [](int x) { return 500 - std::max(0, 100 - std::abs(x - 400)); };
    for (const Case c : {Case{"flat", 1, 0xFFFF00, 0x80C0FF}, Case{"hill", 3, 0x60C0, 0xFFFF}}) {
        SCOPED_TRACE(c.ground);
        SetUp();
        if (c.ground[0] == 'h') LayTerrain(hill);
        Place(0, 200, 5);
        Place(3, 600, 3, c.kind);
        FireEnemyShell(0);

        ASSERT_EQ(ShellsInFlight(), 1);
        const ShellSlot& s = Shells[50];
        const Point t = PivotAt(200), from = PivotAt(600);
        EXPECT_EQ(s.X0, from.x);
        EXPECT_EQ(s.Y0, from.y);
        EXPECT_EQ(s.Owner, 3);
        EXPECT_EQ(s.FireTime, Now);
        EXPECT_LT(s.VX, 0.0f);
        EXPECT_FLOAT_EQ(s.Gravity, 10.0f);
        EXPECT_EQ(s.HeadColour, c.head);
        EXPECT_EQ(s.TailColour, c.tail);
        const int dx = from.x - t.x;
        EXPECT_NEAR(HeightAt(s, dx), t.y, 0.01);
        for (int i = t.x + 10; i <= from.x - 10; ++i)
            ASSERT_LE(HeightAt(s, from.x - i), Terrain[i].SurfaceY - 7 + 0.01) << i;

        EXPECT_EQ(Game.EnemyShots, 1);
        EXPECT_EQ(Tanks[3].ShellsLoaded, 2);
        EXPECT_EQ(Tanks[3].LastShotVX, core::Nearest(s.VX));
        EXPECT_EQ(Tanks[3].Speed, 2);  // it had stood: it now backs off
        const Barrel& b = Barrels[3];
        EXPECT_EQ(b.Recoil, 6);
        EXPECT_GT(b.BaseX, 0);
        EXPECT_GT(b.BaseY, 0);
        EXPECT_NEAR(std::hypot(b.BaseX, b.BaseY), 15.0, 1.0);
        EXPECT_NEAR(static_cast<double>(b.BaseY) / b.BaseX, s.Slope, 0.15);
        EXPECT_EQ(ShellTimer.Period, 15);
        EXPECT_EQ(RefillTimer.Period, 1000);
        EXPECT_EQ(Game.StatusDirty, 0);  // slow mode leaves the band alone
    }
}

// A tank of mine that stood still long enough for the shooter's kind is hit
// exactly; one that moved is missed, and in Attack the enemy misses more as
// the game goes on.
TEST_F(Gunnery, AimErrorByIdleTimeKindAndGameTime) {
    struct Case {
        int kind, idle, gameType, gameTime, phase;
        bool hits;
    };
    const Case cases[] = {
        {1, 2501, 1, 0, PhasePlaying, true}, {1, 2500, 1, 0, PhasePlaying, false},
        {2, 5001, 1, 0, PhasePlaying, true}, {2, 0, 1, 0, PhasePlaying, false},
        {3, 7501, 1, 0, PhasePlaying, true}, {3, 0, 1, 0, PhasePlaying, false},
        {1, 0, 1, 0, PhaseDecided, true},      // no error once decided
        {1, 99999, 2, 600000, PhasePlaying, false},  // 10 minutes of Attack: e = 0.2
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.kind << " " << c.idle << " " << c.gameType);
        SetUp();
        Game.GameType = c.gameType;
        Game.Phase = c.phase;
        Game.LastMoveTime = Now - c.idle;
        Game.ClockStart = Now - c.gameTime;
        Place(1, 100, 5);
        Place(3, 500, 3, c.kind);
        FireEnemyShell(0);
        ASSERT_EQ(Shells[50].X0, PivotAt(500).x);
        const double miss = std::abs(Range(Shells[50]) - (PivotAt(500).x - PivotAt(100).x));
        if (c.hits) {
            EXPECT_LT(miss, 0.5);
        } else {
            EXPECT_GT(miss, 3.0);
        }
        EXPECT_EQ(Game.EnemyShots, c.phase == PhasePlaying ? 1 : 0);
    }
}

// A driving target is led by its speed times the flight time at the speed
// limit; a standing one, or any in slow mode, is shot where it stands.
TEST_F(Gunnery, EnemyLeadsAMovingTarget) {
    struct Case {
        int speed, slow;
        bool led;
    };
    for (const Case c : {Case{5, 0, true}, Case{-5, 0, true}, Case{0, 0, false},
                         Case{5, -1, false}}) {
        SCOPED_TRACE(::testing::Message() << c.speed << " " << c.slow);
        SetUp();
        SlowComputer = c.slow;
        Place(0, 200, 5, 0, c.speed);
        Place(3, 600, 3, 1);
        FireEnemyShell(0);
        const Point t = PivotAt(200), from = PivotAt(600);
        const int dx = from.x - t.x;
        const float vmax = std::floor(dx / 800.0f * ShellSpeedRange) + MinShellSpeed;
        const int column = core::Nearest(dx / vmax * c.speed + t.x);
        const int aim = c.led ? PivotAt(column).x : t.x;
        EXPECT_NEAR(Range(Shells[50]), from.x - aim, 0.5);
    }
}

TEST_F(Gunnery, EnemyTakesTheLastFreeSlotAndMySideTheFirst) {
    Place(0, 200, 5);
    Place(3, 600, 3, 1);
    Shells[50].X0 = 5;
    Shells[48].X0 = -5;  // finished, not yet erased: still taken
    FireEnemyShell(0);
    EXPECT_EQ(Shells[49].Owner, 3);
    EXPECT_EQ(Shells[47].X0, 0);

    AutoPlayTimer.Period = 500;
    Shells[1].X0 = 5;
    FireForPlayer(0);
    EXPECT_EQ(Shells[2].Owner, 0);
    EXPECT_GT(Shells[2].VX, 0.0f);
    EXPECT_EQ(Shells[2].HeadColour, 0xF000F0u);
    EXPECT_EQ(Shells[2].TailColour, 0xFFFFu);

    // No free slot: the barrel recoils and the shot is counted, but no
    // shell leaves and the tank keeps its shells.
    for (int i = 1; i <= 50; ++i) Shells[i].X0 = 5;
    FireEnemyShell(0);
    EXPECT_EQ(Game.EnemyShots, 2);
    EXPECT_EQ(Tanks[3].ShellsLoaded, 2);
    FireForPlayer(0);
    EXPECT_EQ(Tanks[0].ShellsLoaded, 4);
    EXPECT_EQ(Game.MyShots, 1);
}

// The demo player looks for enemies up to the border line in the defense
// types, in Attack up to the stop line until tank 1 passes the forward line,
// and fires at the leftmost.
TEST_F(Gunnery, DemoPlayerTargetAndRange) {
    struct Case {
        int gameType, tankX;
        std::vector<int> enemies;
        int leftmost;  // 800 = none in range: no shot
    };
    const Case cases[] = {
        {1, 300, {700, 650}, 650}, {1, 300, {700, 750}, 800}, {1, 560, {640, 600}, 600},
        {2, 300, {700}, 700},      {2, 300, {760}, 800},      {2, 600, {760}, 760},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.gameType << " " << c.tankX << " " << c.leftmost);
        SetUp();
        Game.GameType = c.gameType;
        AutoPlayTimer.Period = 500;
        Points = 10;
        Place(0, c.tankX, 5);
        for (std::size_t i = 0; i < c.enemies.size(); ++i) Place(3 + static_cast<int>(i), c.enemies[i], 3, 1);
        FireForPlayer(0);
        EXPECT_EQ(LeftmostEnemyX, c.leftmost);
        if (c.leftmost == 800) {
            EXPECT_EQ(ShellsInFlight(), 0);
            EXPECT_EQ(AutoPlayTimer.Period, 300);
            EXPECT_EQ(CounterattackTimer.Period, 300);
            EXPECT_EQ(Points, 10);
            continue;
        }
        ASSERT_EQ(ShellsInFlight(), 1);
        const ShellSlot& s = Shells[1];
        EXPECT_EQ(s.Owner, 0);
        EXPECT_FLOAT_EQ(s.Gravity, 25.0f);  // AimDX 0
        EXPECT_NEAR(Range(s), PivotAt(c.leftmost).x - PivotAt(c.tankX).x, 0.5);
        EXPECT_EQ(Tanks[0].ShellsLoaded, 4);
        EXPECT_EQ(Game.MyShots, 1);
        EXPECT_EQ(Points, c.gameType < 2 ? 9 : 10);  // shots cost a point in defense
        EXPECT_EQ(EnemyFireTimer.Period, 500);        // my fire wakes the enemy's
        EXPECT_EQ(AutoPlayTimer.Period, 500);
    }
}

// Once decided the reinforcements fire at the leftmost enemy: the rightmost
// of them at a close one, and they lead a far one that drives at them.
TEST_F(Gunnery, ReinforcementCounterattackShot) {
    Game.Phase = PhaseDecided;
    FirstTankSlot = -3;
    Place(0, 150, 5);  // tank 1 does not take part in the counterattack
    Place(-1, 300, 1, 0, 10);
    Place(-2, 200, 3);
    Place(-3, 100, 3);
    Place(3, 380, 3, 2);
    FireForPlayer(-1);
    ASSERT_EQ(ShellsInFlight(), 1);
    const ShellSlot& s = Shells[1];
    EXPECT_EQ(s.Owner, -1);
    EXPECT_EQ(s.X0, PivotAt(300).x);
    EXPECT_NEAR(Range(s), PivotAt(380).x - PivotAt(300).x, 0.5);
    EXPECT_EQ(Tanks[-1].ShellsLoaded, 0);
    EXPECT_EQ(Tanks[-1].LastShotVX, core::Nearest(s.VX));
    EXPECT_EQ(Tanks[-1].Speed, 8);  // slowed by the creep speed
    EXPECT_EQ(Barrels[-1].Recoil, 6);
    EXPECT_EQ(Game.MyShots, 0);
    EXPECT_EQ(RefillTimer.Period, 384);  // its last shell
    EXPECT_EQ(LeftmostEnemyX, 380);

    // A far enemy driving left is led, one driving right is not; the
    // gravity follows the player's last aim, and stays within 15..25 whatever
    // that aim holds.
    Tanks[-1].X = 0;
    Place(-3, 100, 2);
    SlowComputer = 0;
    struct Case {
        int aimDX;
        float g;
        int speed;
    };
    for (const Case c : {Case{400, 20.0f, -6}, Case{-100000, 15.0f, 6}}) {
        SCOPED_TRACE(c.speed);
        Shells.Clear();
        Place(-2, 200, 3);
        Place(3, 700, 3, 2, c.speed);
        AimDX = c.aimDX;
        FireForPlayer(-1);
        const Point from = PivotAt(200);
        const int dx = PivotAt(700).x - from.x;
        const float vmax = std::floor(dx / 800.0f * ShellSpeedRange) + MinShellSpeed;
        const int column = c.speed < 0 ? core::Nearest(700 + dx / vmax * c.speed) : 700;
        EXPECT_EQ(Shells[1].Owner, -2);
        EXPECT_FLOAT_EQ(Shells[1].Gravity, c.g);
        EXPECT_NEAR(Range(Shells[1]), PivotAt(column).x - from.x, 0.5);
    }
}

TEST_F(Gunnery, NoShotWithoutTargetOrShooter) {
    struct Case {
        const char* what;
        std::function<void()> setup;
        int fire;  // argument of FireForPlayer, or 99 for the enemy's shot
    };
    const Case cases[] = {
        {"no tank of mine", [] { Place(3, 600, 3, 1); }, 99},
        {"every enemy left of my tank", [] { Place(0, 600, 5); Place(3, 500, 3, 1); }, 99},
        {"enemies out of shells", [] { Place(0, 200, 5); Place(3, 600, 0, 1); }, 99},
        {"only tank 1, decided",
         [] { Game.Phase = PhaseDecided; Place(0, 200, 5); Place(3, 600, 3, 1); }, 99},
        {"same column", [] { Place(0, 400, 5); Place(3, 400, 3, 1); }, 99},
        {"tank 1 out of shells", [] { Place(0, 200, 0); Place(3, 600, 3, 1); }, 0},
        {"enemy behind tank 1", [] { Place(0, 400, 5); Place(3, 300, 3, 1); }, 0},
        {"no reinforcement", [] { Place(0, 200, 5); Place(3, 600, 3, 1); }, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        c.setup();
        if (c.fire == 99)
            FireEnemyShell(0);
        else
            FireForPlayer(c.fire);
        EXPECT_EQ(ShellsInFlight(), 0);
        EXPECT_EQ(Game.EnemyShots + Game.MyShots, 0);
        EXPECT_EQ(ShellTimer.Period, 0);
        EXPECT_EQ(Barrels[3].Recoil + Barrels[0].Recoil, 0);
    }
}

// The peer's reported shot recoils its barrel and counts, but places no
// shell; a report without a direction keeps the barrel's last one.
TEST_F(Gunnery, PeerShotMovesTheBarrelOnly) {
    Net.State = 16;
    Place(4, 600, 3, 1);
    RxState[14] = 30;
    RxState[15] = 40;
    FireEnemyShell(4);
    EXPECT_EQ(Barrels[4].BaseX, 9);
    EXPECT_EQ(Barrels[4].BaseY, 12);
    EXPECT_EQ(Barrels[4].Recoil, 6);
    EXPECT_EQ(Tanks[4].LastShotVX, -30);
    EXPECT_EQ(Game.EnemyShots, 1);
    EXPECT_EQ(ShellsInFlight(), 0);
    EXPECT_EQ(ShellTimer.Period, 15);
    EXPECT_EQ(RefillTimer.Period, 1000);

    RxState[14] = RxState[15] = 0;
    Barrels[4].Recoil = 0;
    EXPECT_NO_THROW(FireEnemyShell(4));
    EXPECT_EQ(Barrels[4].BaseX, 9);
    EXPECT_EQ(Barrels[4].Recoil, 6);
    EXPECT_EQ(Game.EnemyShots, 2);
}

}  // namespace
