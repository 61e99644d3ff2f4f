/*
 * Checks how a pointer position becomes a launch and how that launch becomes a shell in flight.
 * The tests write the aim globals (AimX, AimY, DirectAim, AimingComputer), call
 * ComputeFiringSolution for a tank slot and read the answer from Barrels; FireShell then carries
 * that barrel into a free slot of Shells. Terrain and tank have to be in place before aiming,
 * because the expected turret pivot is taken from the terrain column under the tank. Expected
 * paths are recomputed here from the barrel's speeds and gravity.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "battle_fixture.h"
#include "battlefield/firing.h"
#include "battlefield/shells.h"
#include "core/numbers.h"
#include "game/commands.h"

namespace {

// Flat ground at 500 with a hill of 250 px around column 400.
int HillSurface(int x) {
    // At column 400 u is 0 and the surface is at 250; at column 460 u is 1, which gives about 408.
    // Far from the hill the exponential vanishes.
    const double u = (x - 400) / 60.0;
    return core::Floor(500 - 250 * std::exp(-u * u));
}

// Height (y) of the launched parabola at column x, in the shell's own time
// units, as the shell step flies it.
double ArcY(const Barrel& b, double x) {
    // For a shot to the left both the distance and VX are negative, so t stays positive. Y grows
    // downwards, hence a positive VY climbs.
    const double t = (x - b.BaseX) / b.VX;
    return b.BaseY - t * (b.VY - t * b.Gravity / 2);
}

class Firing : public Battle {
protected:
    void SetUp() override {
        Battle::SetUp();
        PlaceTank(0, 100, 5);
    }
};

TEST_F(Firing, SolutionReachesTheChosenPoint) {
    struct Case {
        const char* what;
        int directAim, computer;
        bool hill;
        int aimX, aimY;
        // Differs from aimY when DirectAim is 0: the pointer then sets a height, and the arc comes
        // down at its column about 10 px above the ground, 490 over ground at 500.
        int passY;        // the arc passes (aimX, passY)
        bool apexAtAim;   // the arc's top is at the pointer's height
    };
    const Case cases[] = {
        {"direct, computer, over the hill", 1, 1, true, 650, 450, 450, false},
        {"to height, computer, over the hill", 0, 1, true, 650, 150, 490, false},
        {"direct, no computer: through the pointer at the top", 1, 0, false, 300, 92, 92, true},
        {"to height, no computer: top at the pointer, down above the ground", 0, 0, false, 500,
         300, 490, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The lambda captures nothing, so it converts to the same function pointer type as
        // HillSurface and both branches agree.
        LayTerrain(c.hill ? HillSurface : [](int) { return 500; });
        DirectAim = c.directAim;
        AimingComputer = c.computer;
        AimX = c.aimX;
        AimY = c.aimY;
        ComputeFiringSolution(0);
        const Barrel& b = Barrels[0];
        EXPECT_EQ(b.BaseX, PivotX(0));
        EXPECT_EQ(b.BaseY, PivotY(0));
        EXPECT_EQ(AimDX, c.aimX - b.BaseX);
        ASSERT_GT(b.VX, 0.0f);
        EXPECT_NEAR(ArcY(b, c.aimX), c.passY, 1.0);
        if (c.apexAtAim) {
            // The climb ends at t = VY / Gravity, which is VY * VY / (2 * Gravity) above the
            // pivot.
            EXPECT_NEAR(b.BaseY - b.VY * b.VY / (2 * b.Gravity), c.aimY, 1.0);
        }
        if (c.hill) {
            // At least 7 px over the ground at every column searched.
            for (int x = b.BaseX + 10; x <= c.aimX - 10; ++x)
                ASSERT_LE(ArcY(b, x), Terrain[x].SurfaceY - 7 + 0.01) << x;
        }
        // The tip 15 px along the launch direction.
        EXPECT_NEAR(std::hypot(b.TipX - b.BaseX, b.TipY - b.BaseY), 15.0, 1.0);
        EXPECT_EQ(TipX, b.TipX);
    }
}

TEST_F(Firing, ComputerLiftsAPointerInTheGroundAndAimsLeft) {
    PlaceTank(0, 600, 5);
    LayTerrain(HillSurface);
    DirectAim = AimingComputer = 1;
    AimX = 150;
    AimY = 560;  // inside the ground
    ComputeFiringSolution(0);
    // The solution writes the lifted height back to AimY, so the arc check below compares with the
    // new value, not 560.
    EXPECT_EQ(AimY, Terrain[150].SurfaceY - 10);
    const Barrel& b = Barrels[0];
    ASSERT_LT(b.VX, 0.0f);
    EXPECT_NEAR(ArcY(b, AimX), AimY, 1.0);
    for (int x = AimX + 10; x <= b.BaseX - 10; ++x)
        ASSERT_LE(ArcY(b, x), Terrain[x].SurfaceY - 7 + 0.01) << x;
}

TEST_F(Firing, SolutionStaysInThePictureAndUnderTheSpeedLimit) {
    LayTerrain(HillSurface);
    const int w = Game.FieldWidth;
    // Bit 0 is DirectAim and bit 1 AimingComputer: flags 2 means computer on, direct aim off.
    for (int flags = 0; flags < 4; ++flags) {
        for (int x = 0; x <= w; x += 23) {
            for (int y = 0; y < Game.FieldHeight; y += 37) {
                DirectAim = flags & 1;
                AimingComputer = flags >> 1;
                AimX = x;
                AimY = y;
                // A pointer with no solution leaves the barrel as it was, so stale values must not
                // carry over from the previous point.
                Barrels[0] = Barrel{};
                ComputeFiringSolution(0);
                const Barrel& b = Barrels[0];
                const int dx = x - PivotX(0);
                if (dx == 0) continue;
                const float t = std::abs(dx) / static_cast<float>(w);
                // Nearer targets get stronger gravity: half a field width away gives (2.5 - 0.5) *
                // 10 = 20.
                const float g = (2.5f - t) * 10.0f;
                ASSERT_FLOAT_EQ(b.Gravity, g);
                // At this VY the arc tops out exactly PivotY above the pivot, at row 0. The factor
                // 1.0001 absorbs float rounding.
                ASSERT_LE(b.VY, std::sqrt(2 * g * PivotY(0)) * 1.0001f) << x << "," << y;
                ASSERT_LE(std::fabs(b.VX), (MinShellSpeed + ShellSpeedRange * t) * 1.0001f)
                    << x << "," << y;
            }
        }
    }
}

TEST_F(Firing, AimStraightAboveKeepsTheLastSolution) {
    DirectAim = AimingComputer = 1;
    AimX = 500;
    AimY = 300;
    ComputeFiringSolution(0);
    const Barrel before = Barrels[0];
    AimX = PivotX(0);
    AimY = 100;
    ComputeFiringSolution(0);
    EXPECT_EQ(AimDX, 0);
    EXPECT_EQ(Barrels[0].VX, before.VX);
    EXPECT_EQ(Barrels[0].TipY, before.TipY);
}

// The shot flags are off in these tests, so a shot uses the solution of the
// last tank step (computed here) and the tank step itself doesn't run.
class Shot : public Firing {
protected:
    void SetUp() override {
        Firing::SetUp();
        AimX = 500;
        AimY = 300;
        // Both aim flags are 0 from the fixture, so this arc has its top at the pointer.
        ComputeFiringSolution(0);
    }
};

TEST_F(Shot, LaunchesAlongTheBarrel) {
    struct Case {
        int gameType, pointsBefore, pointsAfter;
    };
    // Only game type 1 pays a point for the shot here; the type 0 case starts at zero and must not
    // go negative.
    const Case cases[] = {{1, 5, 4}, {0, 0, 0}, {2, 5, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gameType);
        Shells.Clear();
        Tanks[0].ShellsLoaded = 5;
        Game.MyShots = 0;
        Game.GameType = c.gameType;
        Points = c.pointsBefore;
        // Cleared so that the periods checked below come from this shot and not from the previous
        // case.
        ShellTimer = EnemyFireTimer = TimerPair{};
        FireShell(0);
        const Barrel& b = Barrels[0];
        const ShellSlot& s = Shells[1];
        EXPECT_EQ(s.X0, b.BaseX);
        EXPECT_EQ(s.Y0, b.BaseY);
        EXPECT_EQ(s.VX, b.VX);
        EXPECT_EQ(s.VY, b.VY);
        // With d = x - X0, putting t = d / VX into the parabola gives y = Y0 - Slope * d + Curve *
        // d * d.
        EXPECT_FLOAT_EQ(s.Slope, b.VY / b.VX);
        EXPECT_FLOAT_EQ(s.Curve, b.Gravity / (2 * b.VX * b.VX));
        EXPECT_EQ(s.Owner, 0);
        EXPECT_EQ(s.FireTime, Now);
        EXPECT_EQ(s.HeadColour, 0xF000F0u);
        EXPECT_EQ(Tanks[0].ShellsLoaded, 4);
        EXPECT_EQ(Tanks[0].LastShotVX, core::Nearest(b.VX));
        EXPECT_EQ(Game.MyShots, 1);
        EXPECT_EQ(Points, c.pointsAfter);
        EXPECT_EQ(ShellTimer.Period, 15);
        EXPECT_EQ(RefillTimer.Period, 1000);
        EXPECT_EQ(EnemyFireTimer.Period, 500);  // the shot wakes the enemy's fire
        EXPECT_GE(MaxShotVX, b.VX);
    }
}

TEST_F(Shot, NeedsShellsAFreeSlotAndNoDemo) {
    Tanks[0].ShellsLoaded = 0;
    FireShell(0);
    // X0 of 0 marks a free slot, so this shows that no shell was launched.
    EXPECT_EQ(Shells[1].X0, 0);

    Tanks[0].ShellsLoaded = 3;
    AutoPlayTimer.Period = 500;
    FireShell(0);
    EXPECT_EQ(Shells[1].X0, 0);
    AutoPlayTimer.Period = 0;

    // A network game shoots from slots 1 to 25 only.
    for (int i = 1; i <= 25; ++i) Shells[i].X0 = 1;
    Net.State = 16;
    FireShell(0);
    EXPECT_EQ(Shells[26].X0, 0);
    EXPECT_EQ(Tanks[0].ShellsLoaded, 3);
    // The same full slots and the same tank now succeed with slot 26, so only the network state
    // held the shot back.
    Net.State = 0;
    FireShell(0);
    EXPECT_GT(Shells[26].X0, 0);
}

TEST_F(Shot, MouseFiresTheTankWithMostShells) {
    PlaceTank(1, 200, 4);
    PlaceTank(2, 300, 4);
    Tanks[0].ShellsLoaded = 2;
    AimX = 600;
    // Slot 1 is the tank expected to fire, so its barrel is the one aimed.
    ComputeFiringSolution(1);
    FireShell(-1);
    EXPECT_EQ(Shells[1].Owner, 1);  // the first of equals
    EXPECT_EQ(Tanks[1].ShellsLoaded, 3);

    for (int k = 0; k <= 2; ++k) Tanks[k].ShellsLoaded = 0;
    FireShell(-3);
    // Slot 1 still holds the first shell, so a second one would have appeared in slot 2.
    EXPECT_EQ(Shells[2].X0, 0);
}

TEST_F(Shot, BarrelWithoutSolutionComputesOne) {
    Barrels[0] = Barrel{};  // no tank step has aimed it
    FireShell(0);
    const ShellSlot& s = Shells[1];
    ASSERT_GT(s.X0, 0);
    EXPECT_GT(s.VX, 0.0f);
    // Both are quotients by VX; launching from the empty barrel would divide by zero.
    EXPECT_TRUE(std::isfinite(s.Slope) && std::isfinite(s.Curve));
    EXPECT_EQ(s.VX, Barrels[0].VX);

    // Straight above the turret there is no solution: no shot.
    Barrels[0] = Barrel{};
    AimX = PivotX(0);
    FireShell(0);
    EXPECT_EQ(Shells[2].X0, 0);
    // Five shells less the one fired above: the refused shot costs none.
    EXPECT_EQ(Tanks[0].ShellsLoaded, 4);
}

}  // namespace
