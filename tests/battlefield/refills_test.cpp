/*
 * Calls RefillShells directly on hand-placed tanks and checks the shells, speeds and timers it
 * leaves behind. The fixture lays down known limits and a running refill timer before each test.
 * Where more than one tank could get the shell, the tests check a sum or a count, so they hold
 * whichever slot is drawn.
 */
#include <gtest/gtest.h>

#include "battlefield/refills.h"
#include "game/gamecycle.h"
#include "tests/battlefield/battle_fixture.h"

namespace {

class Refills : public Battle {
protected:
    void SetUp() override {
        Battle::SetUp();
        Game.ShellCount = 4;
        Game.EnemyTankCount = 3;
        Game.MaxSpeed = 6;
        FastSpeed = 10;
        HalfFastSpeed = 5;
        CreepSpeed = 2;
        RefillTimer = {1000, 0};
    }
};

TEST_F(Refills, AllFullStopsTheTaskWhilePlayingButNotOnceDecided) {
    Tanks[0] = TankSlot{100, 0, 0, 4, 100};
    // Three shells count as a full load for this enemy, although ShellCount is 4.
    Tanks[3] = TankSlot{600, 1, -3, 3, 100};
    RefillShells();
    EXPECT_EQ(RefillTimer.Period, 0);
    Game.Phase = PhaseDecided;
    // The first call zeroed the period, so a running one is set again to show that it survives.
    RefillTimer.Period = 500;
    RefillShells();
    EXPECT_EQ(RefillTimer.Period, 500);
}

TEST_F(Refills, OneShellToOneTankOfMine) {
    Tanks[0] = TankSlot{100, 0, 0, 1, 100};
    Tanks[1] = TankSlot{150, 0, 0, 2, 100};
    TankStepTimer.Period = 0;
    RefillShells();
    // 1 + 2 shells become 4, whichever tank is served.
    EXPECT_EQ(Tanks[0].ShellsLoaded + Tanks[1].ShellsLoaded, 4);
    EXPECT_EQ(TankStepTimer.Period, 1);  // the shell bars at the next pass
}

TEST_F(Refills, ReloadedReinforcementSpeedsUpWithinTheLimit) {
    struct Case {
        std::int32_t speed, expected;
    };
    // 3 and 5 gain HalfFastSpeed (5), 7 gains CreepSpeed (2), and 9 stays, as 11 would exceed
    // FastSpeed.
    const Case cases[] = {{3, 8}, {5, 10}, {7, 9}, {9, 9}, {10, 10}};
    for (const Case& c : cases) {
        Tanks.Clear();
        FirstTankSlot = -1;
        Tanks[-1] = TankSlot{100, 0, c.speed, 0, 100};
        RefillShells();
        EXPECT_EQ(Tanks[-1].ShellsLoaded, 1);
        EXPECT_EQ(Tanks[-1].Speed, c.expected) << "from " << c.speed;
    }
}

TEST_F(Refills, EnemyReloadsAdvanceFasterAndNetworkEnemiesAreLeftToThePeer) {
    int reloaded = 0;
    for (int run = 0; run < 200; ++run) {
        for (int k = 3; k <= 5; ++k) Tanks[k] = TankSlot{600 + 20 * k, 1, -3, 0, 100};
        RefillShells();
        for (int k = 3; k <= 5; ++k) {
            if (Tanks[k].ShellsLoaded == 1) {
                ++reloaded;
                // Enemies drive left, so faster means more negative: -3 - 2 = -5.
                EXPECT_EQ(Tanks[k].Speed, -5);
            }
        }
    }
    // A drawn slot always holds an empty tank here: every run reloads one.
    EXPECT_EQ(reloaded, 200);

    Net.State = 16;
    for (int k = 3; k <= 5; ++k) Tanks[k] = TankSlot{600 + 20 * k, 1, -3, 0, 100};
    RefillShells();
    for (int k = 3; k <= 5; ++k) EXPECT_EQ(Tanks[k].ShellsLoaded, 0);
}

}  // namespace
