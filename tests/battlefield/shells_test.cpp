#include <gtest/gtest.h>

#include "battle_fixture.h"
#include "battlefield/shells.h"

namespace {

// Flat ground at 500: a level tank at column x has the hit box x − 16 ..
// x + 16 by 486 .. 502.
class Flight : public Battle {
protected:
    static constexpr std::int32_t kLaunch = 100000;

    static void Launch(int slot, int x0, int y0, float vx, float vy, float g, int owner) {
        Now = kLaunch;
        LaunchShell(slot, x0, y0, vx, vy, g, owner, MyShellHead, MyShellTail);
        ShellTimer.Period = 15;
    }
    // One shell step, `ms` after the launch.
    static void StepAt(int ms) {
        Now = kLaunch + ms;
        MoveShells();
    }
    // Shell steps every 15 ms until every slot is free again.
    static void FlyOut() {
        for (int ms = 15; ms < 10000; ms += 15) {
            StepAt(ms);
            if (AllFree()) return;
        }
        FAIL() << "the shells never came down";
    }
    static bool AllFree() {
        for (int i = 1; i <= 50; ++i)
            if (Shells[i].X0 != 0) return false;
        return true;
    }
    static bool SameAsWall() {
        for (int y = 0; y < EkranB.Height(); ++y)
            for (int x = 0; x < EkranB.Width(); ++x)
                if ((EkranB.GetPixel(x, y) ^ Wall.GetPixel(x, y)) & 0xFFFFFF) return false;
        return true;
    }
};

TEST_F(Flight, FastShellThatJumpsOverATankHitsIt) {
    // 600 px per time unit: 45 px a step, more than a tank is wide.
    for (bool drawnBefore : {true, false}) {
        SCOPED_TRACE(drawnBefore);
        PlaceTank(1, 250);  // my own tank in the way is never hit
        PlaceTank(3, 400);
        PlaceTank(4, 420);  // a shell hits one tank only
        Game.EnemiesDestroyed = 0;
        Launch(1, 100, 495, 600, 0, 0, 0);
        if (drawnBefore) {
            StepAt(90);  // at 370, short of the box
            EXPECT_EQ(Shells[1].LastX, 370);
            EXPECT_EQ(Tanks[3].X, 400);
        }
        StepAt(110);  // at 430: the box 384..416 lies behind
        EXPECT_EQ(Tanks[3].X, 0);
        EXPECT_EQ(Tanks[4].X, 420);
        EXPECT_EQ(Tanks[1].X, 250);
        EXPECT_EQ(Game.EnemiesDestroyed, 1);
        EXPECT_LT(Shells[1].X0, 0);
        StepAt(125);  // erased once, then free
        EXPECT_EQ(Shells[1].X0, 0);
    }
    // Over the box: no hit.
    PlaceTank(3, 400);
    Launch(1, 100, 440, 600, 0, 0, 0);
    StepAt(90);
    StepAt(110);
    EXPECT_EQ(Tanks[3].X, 400);
    EXPECT_GT(Shells[1].X0, 0);
}

TEST_F(Flight, ShellHitsWhereItFliesInEitherDirection) {
    // Launched 14 px over the ground, rising at 20 and coming down 230 px
    // away, through the middle of the tank standing there.
    struct Case {
        const char* what;
        int owner, target, x0;
        float vx;
    };
    const Case cases[] = {
        {"my shell to the left", 0, 3, 600, -50},
        {"my shell to the right", 0, 3, 200, 50},
        {"an enemy shell to the left", 3, 1, 600, -50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Tanks.Clear();
        Game.EnemiesDestroyed = Game.MyTanksLost = 0;
        PlaceTank(c.target, c.vx < 0 ? c.x0 - 230 : c.x0 + 230);
        Launch(1, c.x0, 480, c.vx, 20, 10, c.owner);
        FlyOut();
        EXPECT_EQ(Tanks[c.target].X, 0);
        EXPECT_EQ(c.target >= 3 ? Game.EnemiesDestroyed : Game.MyTanksLost, 1);
        EXPECT_EQ(Explosions[1].Life, 40);
        Explosions.Clear();
    }
}

TEST_F(Flight, NothingAtTheMuzzleNorInTheFirstTenMs) {
    PlaceTank(3, 130);  // its box 114..146 takes in the muzzle
    Launch(1, 110, 494, 100, 0, 0, 0);
    FrameDirty = 0;
    StepAt(10);  // just launched
    StepAt(20);  // at 120: within 12 px of the launch point
    EXPECT_EQ(Tanks[3].X, 130);
    EXPECT_EQ(Shells[1].LastX, 0);
    EXPECT_EQ(FrameDirty, 0);
    EXPECT_EQ(ShellTimer.Period, 15);  // still flying
    StepAt(40);
    EXPECT_EQ(Tanks[3].X, 0);
}

TEST_F(Flight, GroundHitErasesAndFreesTheShell) {
    struct Case {
        int netState, slot, sendStateNow, shellTimer;
    };
    const Case cases[] = {
        {0, 10, 0, 0},    // single play: the shell timer stops with the last shell
        {16, 10, 1, 15},  // a shell of this side in a connected game asks for an update
        {16, 30, 0, 15},  // the peer's shell does not
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slot);
        Net.State = c.netState;
        Net.SendStateNow = 0;
        Launch(c.slot, 300, 400, 20, 0, 10, 0);
        bool drawn = false;
        for (int ms = 15; Shells[c.slot].X0 != 0 && ms < 5000; ms += 15) {
            StepAt(ms);
            if (!drawn && Shells[c.slot].X0 != 0 && Shells[c.slot].LastX > 0) drawn = !SameAsWall();
        }
        EXPECT_TRUE(drawn);
        EXPECT_EQ(Shells[c.slot].X0, 0);
        EXPECT_GE(Shells[c.slot].LastY, 400);
        EXPECT_TRUE(SameAsWall());  // its last streak is gone
        EXPECT_EQ(Explosions[1].Life, 0);
        EXPECT_EQ(Net.SendStateNow, c.sendStateNow);
        EXPECT_EQ(ShellTimer.Period, c.shellTimer);
    }
    // Off the field: free at once.
    Net.State = 0;
    Launch(1, 790, 300, 200, 0, 0, 0);
    StepAt(30);
    EXPECT_EQ(Shells[1].X0, 0);
}

TEST_F(Flight, PeerTankIsOnlyReachedUntilThePeerReports) {
    Net.State = 16;
    Net.IsLeader = 1;
    NextGame.TimeOrTanks = 1;
    PlaceTank(3, 400);
    Launch(1, 100, 495, 600, 0, 0, 0);
    StepAt(110);
    EXPECT_EQ(Tanks[3].X, 400);  // the peer decides about its own tank
    EXPECT_EQ(Explosions[1].Life, 0);
    EXPECT_LT(Shells[1].X0, 0);

    DestroyPeerTank(3, 1);
    EXPECT_EQ(Shells[1].X0, 0);
    EXPECT_EQ(Tanks[3].X, 0);
    EXPECT_EQ(Explosions[1].Life, 40);
    EXPECT_EQ(Game.Phase, PhaseDecided);  // its last tank: Defense Tanks is decided
    EXPECT_EQ(Game.NetWon, 1);
    EXPECT_EQ(Game.NetEndLeader, 1);
    EXPECT_EQ(Net.FinalTime, ClockTick - Game.StartTime);
}

TEST_F(Flight, DefenseTanksDecidesAtTheLastTankToLose) {
    for (int d : {1, 3}) {
        SCOPED_TRACE(d);
        Game.Phase = PhasePlaying;
        Game.TimeOrTanks = d;
        Game.MyTanksLost = 0;
        ReinforcementTimer = TimerPair{};
        Points = 1000;
        PlaceTank(0, 200);
        for (int hit = 1; hit <= d; ++hit) {
            Now += 1000;
            const std::int32_t x = Tanks[0].X;
            HandleTankHit(0, 50);
            EXPECT_EQ(Game.MyTanksLost, hit);
            if (hit < d) {
                EXPECT_EQ(Game.Phase, PhasePlaying);
                EXPECT_EQ(Game.TimeOrTanks, d - hit);
                EXPECT_EQ(Points, 1000 - 100 * hit);
                continue;
            }
            EXPECT_EQ(Game.Phase, PhaseDecided);
            EXPECT_EQ(ReinforcementTimer.Period, 1000);
            EXPECT_EQ(ClockTick, Now);
            EXPECT_EQ(SunMood, 1);
            EXPECT_EQ(Tanks[0].X, x);  // it stays where it was hit
            EXPECT_EQ(Points, 1000 - 100 * (d - 1));
        }
    }
}

TEST_F(Flight, ScoringTable) {
    enum Event { EnemyDestroyed, MyTankLost };
    struct Case {
        const char* what;
        Event event;
        int gameType, netState, phase, x, before, after, mood;
    };
    // The border line is at 640.
    const Case cases[] = {
        {"enemy before the border", EnemyDestroyed, 1, 0, 0, 500, 200, 300, 50},
        {"enemy on the border", EnemyDestroyed, 0, 0, 0, 640, 200, 300, 50},
        {"enemy past the border", EnemyDestroyed, 1, 0, 0, 700, 250, 150, -20},
        {"enemy past the border, few points", EnemyDestroyed, 0, 0, 0, 700, 80, 0, -20},
        {"enemy in Attack", EnemyDestroyed, 2, 0, 0, 500, 200, 200, 50},
        {"enemy past the border in Attack", EnemyDestroyed, 2, 0, 0, 700, 200, 200, 50},
        // In a connected network game the points follow from the counts:
        // 100 a destroyed tank, less 100 a lost one, less my shots plus theirs.
        {"enemy past the border, network", EnemyDestroyed, 1, 16, 0, 700, 200, 100, 50},
        {"enemy once decided", EnemyDestroyed, 1, 0, 1, 500, 200, 200, 0},
        {"my tank", MyTankLost, 1, 0, 0, 300, 250, 150, -20},
        {"my tank, few points", MyTankLost, 0, 0, 0, 300, 100, 0, -20},
        {"my tank in Attack", MyTankLost, 2, 0, 0, 300, 250, 250, -20},
        {"my tank, network", MyTankLost, 1, 16, 0, 300, 250, -100, -20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Game.GameType = c.gameType;
        Game.Phase = c.phase;
        Game.EnemiesDestroyed = Game.MyTanksLost = 0;
        Net.State = c.netState;
        EnemySpawnTimer = TimerPair{};
        Points = c.before;
        SunMood = 0;
        const bool enemy = c.event == EnemyDestroyed;
        const int k = enemy ? 3 : 1;  // my tank 2 has not been brought in again
        PlaceTank(k, c.x);
        if (enemy) {
            DestroyEnemyTank(k);
        } else {
            DestroyMyTank(k, 50);
        }
        EXPECT_EQ(Points, c.after);
        EXPECT_EQ(SunMood, c.mood);
        EXPECT_EQ(Tanks[k].X, 0);
        EXPECT_EQ(Tanks[k].ShellsLoaded, 0);
        const int counted = c.phase == PhasePlaying ? 1 : 0;
        EXPECT_EQ(enemy ? Game.EnemiesDestroyed : Game.MyTanksLost, counted);
        // A new enemy follows, except where the peer brings its own.
        if (enemy) {
            EXPECT_EQ(EnemySpawnTimer.Period, c.netState >= 2 && c.phase == 0 ? 0 : 1000);
        }
    }
}

TEST_F(Flight, LosingMyFirstTankPausesTheEnemyFire) {
    struct Case {
        const char* what;
        int tank, netState, phase;
        TimerPair before;
        std::int32_t dueAfter;  // relative to Now
    };
    const std::int32_t now = Now;
    const Case cases[] = {
        {"next shot due later", 0, 0, 0, {700, now + 200}, 700},
        {"next shot overdue", 0, 0, 0, {700, now - 30}, 500},
        {"enemy not firing", 0, 0, 0, {0, 0}, -now},
        {"network game while playing", 0, 16, 0, {700, now + 200}, 200},
        {"network game once decided", 0, 16, 1, {700, now + 200}, 700},
        {"my second tank", 1, 0, 0, {700, now + 200}, 200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Net.State = c.netState;
        Game.Phase = c.phase;
        PlaceTank(c.tank, 300);
        EnemyFireTimer = c.before;
        DestroyMyTank(c.tank, 50);
        EXPECT_EQ(EnemyFireTimer.Period, c.before.Period);
        EXPECT_EQ(EnemyFireTimer.Due, now + c.dueAfter);
    }
}

}  // namespace
