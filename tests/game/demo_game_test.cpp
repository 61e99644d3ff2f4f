// Whole games played by the computer, headless, with the clock stepped by
// hand: the phases follow each other and the counters add up.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "battlefield/records.h"
#include "core/settings.h"
#include "game/environment.h"
#include "game/gamecycle.h"
#include "game/mainloop.h"
#include "game/state.h"
#include "platform/clock.h"
#include "tests/support/headless_field.h"

namespace {

struct Seen {
    std::vector<std::int32_t> phases;  // each phase as it was entered
    bool shellFlew = false;
    bool explosion = false;
    std::int32_t myShots = 0, enemiesDestroyed = 0, enemyShots = 0, myTanksLost = 0;
};

constexpr std::int32_t kStep = 5;              // ms a pass
constexpr std::int32_t kLimit = 15 * 60 * 1000;  // a game must end within this

// Runs passes until `done` says so or the time limit passes.
template <typename Done>
std::int32_t Play(std::int32_t now, Seen& seen, Done done) {
    const std::int32_t end = now + kLimit;
    for (; now < end && !done(); now += kStep) {
        platform::SetManualClock(now);
        RunPass();
        if (seen.phases.empty() || seen.phases.back() != Game.Phase) seen.phases.push_back(Game.Phase);
        for (int i = 1; i <= 50; ++i) {
            seen.shellFlew |= Shells[i].X0 > 0;
            seen.explosion |= Explosions[i].Life > 0;
        }
        seen.myShots = Game.MyShots;
        seen.enemiesDestroyed = Game.EnemiesDestroyed;
        seen.enemyShots = Game.EnemyShots;
        seen.myTanksLost = Game.MyTanksLost;
    }
    return now;
}

class DemoGame : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override {
        platform::SetManualClock(100000);
        Now = 0;  // a clock left by an earlier test would hold every timer back
        for (TimerPair* t : {&AutoPlayTimer, &ShellTimer, &DebrisTimer, &PanelSlideTimer})
            *t = TimerPair{};
        SetUpHeadlessField(800, 600, 4242 + GetParam());
        Settings.GameType = GetParam();
        Settings.TimeOrTanks = 1;  // one minute of Zorizud Erod, one tank in Defense Tanks
        Settings.MyTankCount = 1;
        Settings.EnemyTankCount = 3;
        Settings.Speed = 6;
        Settings.ShellCount = 4;
        Settings.Landscape = 3;
        ToggleAutoPlay();
        Game.StartMode = 0;
        StartGame();
        Game.LoopRunning = 1;
    }
    void TearDown() override {
        if (AutoPlayTimer.Period != 0) ToggleAutoPlay();
        platform::ClearManualClock();
    }
};

TEST_P(DemoGame, IsDecidedCounterattackedAndOver) {
    Seen seen;
    std::int32_t now = Play(100000, seen, [] { return Game.Phase == PhaseDecided; });
    ASSERT_EQ(Game.Phase, PhaseDecided) << "no decision within the time limit; shots " << Game.MyShots
        << " enemy shots " << Game.EnemyShots << " tank0 " << Tanks[0].X << " tank3 " << Tanks[3].X
        << " pause " << Game.PauseStart << " now " << Now << " loop " << Game.LoopRunning
        << " tankstep " << TankStepTimer.Period << "/" << TankStepTimer.Due;
    // The player takes over watching: demo mode off, the counterattack runs
    // on by itself to the border line, and the game is over.
    ToggleAutoPlay();
    Play(now, seen, [] { return Game.Phase == PhaseOver; });
    ASSERT_EQ(Game.Phase, PhaseOver) << "the counterattack never reached the border line";
    EXPECT_EQ(seen.phases, (std::vector<std::int32_t>{PhasePlaying, PhaseDecided, PhaseOver}));
    EXPECT_EQ(PanelSlideTimer.Period, 10);  // the ranking panel grows

    EXPECT_TRUE(seen.shellFlew);
    EXPECT_GT(seen.myShots, 0);
    EXPECT_GT(seen.enemyShots, 0);
    EXPECT_GE(seen.myShots, seen.enemiesDestroyed);
    EXPECT_GE(seen.enemyShots, seen.myTanksLost);
    if (GetParam() == 1) {
        // Defense Tanks with one tank: decided by its loss, no more lost.
        EXPECT_EQ(seen.myTanksLost, 1);
        EXPECT_TRUE(seen.explosion);
    }
    EXPECT_LE(FirstTankSlot, -1);  // reinforcements came in
}

TEST_P(DemoGame, NextGameFollowsAtOnce) {
    Seen seen;
    std::int32_t now = Play(100000, seen, [] { return Game.Phase == PhaseDecided; });
    ASSERT_EQ(Game.Phase, PhaseDecided);
    // In demo mode the game's end starts the next game without a pause.
    Play(now, seen, [] { return Game.Phase == PhasePlaying; });
    EXPECT_EQ(Game.Phase, PhasePlaying);
    EXPECT_EQ(Game.PauseStart, 0);
    EXPECT_EQ(FirstTankSlot, 0);
    EXPECT_NE(AutoPlayTimer.Period, 0);
}

INSTANTIATE_TEST_SUITE_P(EachGameType, DemoGame, ::testing::Values(0, 1, 2));

}  // namespace
