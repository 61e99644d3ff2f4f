#include <gtest/gtest.h>

#include <vector>

#include "battlefield/gunnery.h"
#include "battlefield/records.h"
#include "battlefield/sun.h"
#include "displays/counters.h"
#include "game/commands.h"
#include "game/gamecycle.h"
#include "game/keyboard.h"
#include "game/mainloop.h"
#include "game/mainwindow.h"
#include "game/playwindow.h"
#include "game/state.h"
#include "network/netstate.h"
#include "network/poll.h"
#include "platform/clock.h"

namespace {

std::vector<TimerPair*> AllTimers() {
    return {&SunStepTimer,       &SunRayTimer,       &TankStepTimer,      &PointerKeysTimer,
            &TankEntryTimer,     &MoveRampTimer,     &EnemySpawnTimer,    &EnemySpeedTimer,
            &ShellTimer,         &RefillTimer,       &EnemyFireTimer,     &CounterattackTimer,
            &AutoPlayTimer,      &DebrisTimer,       &ReinforcementTimer, &MusicTimer,
            &PanelSlideTimer,    &TitleTimer,        &SettingsChangedTimer, &SaveSettingsTimer,
            &TitleLightTimer,    &TitleShimmerTimer};
}

class MainLoop : public ::testing::Test {
protected:
    void SetUp() override {
        Game = GameState{};
        NextGame = GameState{};
        for (TimerPair* t : AllTimers()) *t = TimerPair{};
        Now = FrameDirty = StatusRefreshTime = ClockTick = 0;
        Shells.Clear();
        Tanks.Clear();
        MoveKeys.Clear();
        FirstTankSlot = 0;
        Net = NetworkState{};
        NetStartRequest = 0;
        SunX = 0;
        MsPerPixel = 0;
        Points = 0;
        AutoPlayBurst = AutoFireRush = 0;
        LeftmostEnemyX = 0;
        FastSpeed = 10;
        ScaledSecond = 1000;
        platform::SeedRandom(12345);
        // The sun rays and the tank step are not due unless a test says so
        // (held keys and moving enemies arm the tank step's period).
        SunRayTimer = {50, 1 << 30};
        TankStepTimer = {0, 1 << 30};
    }
    void TearDown() override { platform::ClearManualClock(); }

    // One pass with the clock at `ms`.
    static void PassAt(std::int32_t ms) {
        platform::SetManualClock(ms);
        RunPass();
    }
};

TEST_F(MainLoop, TimerRunsOnlyWhenArmedAndDue) {
    struct Case {
        TimerPair before;
        std::int32_t now;
        TimerPair after;
    };
    const Case cases[] = {
        {{0, 0}, 5000, {0, 0}},         // off: never runs, whatever its Due
        {{0, 100}, 5000, {0, 100}},
        {{10, 0}, 5000, {10, 5010}},    // Due 0: runs at the next pass
        {{10, 5000}, 5000, {10, 5010}}, // due exactly now
        {{10, 5001}, 5000, {10, 5001}}, // not yet
        {{10, 100}, 5000, {10, 5010}},  // late: no catching up, next from Now
    };
    // The keypad pointer's task keeps its period while a key is held (and
    // the pointer is away from the field's edges).
    KeypadDir[6] = 1;
    Game.FieldWidth = 800;
    Game.FieldHeight = 600;
    AimX = AimY = 100;
    for (const Case& c : cases) {
        PointerKeysTimer = c.before;
        PassAt(c.now);
        EXPECT_EQ(PointerKeysTimer.Period, c.after.Period);
        EXPECT_EQ(PointerKeysTimer.Due, c.after.Due) << "before {" << c.before.Period << ", "
                                                     << c.before.Due << "} at " << c.now;
    }
    KeypadDir.Clear();
}

TEST_F(MainLoop, PauseStopsTheBattleButNotTheSunRaysOrMusic) {
    Game.PauseStart = 4000;
    ShellTimer = {15, 0};
    TankStepTimer = {100, 0};
    MusicTimer = {1000, 0};
    SunRayTimer = {0, 0};  // no off state: runs whenever its Due has passed
    PassAt(5000);
    EXPECT_EQ(ShellTimer.Due, 0);
    EXPECT_EQ(TankStepTimer.Due, 0);
    EXPECT_EQ(MusicTimer.Due, 6000);
    EXPECT_GE(SunRayTimer.Period, 50);
    EXPECT_LE(SunRayTimer.Period, 100);
    EXPECT_EQ(SunRayTimer.Due, 5000 + SunRayTimer.Period);
}

TEST_F(MainLoop, SunStepsWhilePausedOnlyOnceDecided) {
    SunStepTimer = {300, 0};
    Game.GameType = 1;
    Game.PauseStart = 4000;
    PassAt(5000);
    EXPECT_EQ(SunStepTimer.Due, 0);
    Game.Phase = PhaseDecided;
    PassAt(5000);
    EXPECT_EQ(SunStepTimer.Due, 5300);
}

TEST_F(MainLoop, ZorizudErodSunFollowsTheGameTime) {
    // Due = nearest(StartTime + SunX × MsPerPixel) with SunX before the step:
    // a late sun is due again at once and catches up a pixel a pass.
    struct Case {
        std::int32_t sunX;
        float msPerPixel;
        std::int32_t due;
    };
    const Case cases[] = {
        {10, 100.0f, 2000},
        {2, 0.25f, 1000},   // 1000.5: halves go to even
        {6, 0.25f, 1002},   // 1001.5
        {3, 0.5f, 1002},    // 1001.5 → 1002
    };
    for (const Case& c : cases) {
        Game.GameType = 0;
        Game.StartTime = 1000;
        SunX = c.sunX;
        MsPerPixel = c.msPerPixel;
        SunStepTimer = {99, 0};
        PassAt(9000);
        EXPECT_EQ(SunStepTimer.Due, c.due) << c.sunX << " × " << c.msPerPixel;
    }
}

TEST_F(MainLoop, EndOfPauseMovesTheClocksOn) {
    struct Case {
        std::int32_t phase, netState, gameType;
        bool startMoves, clockStartMoves, shellsMove;
    };
    const Case cases[] = {
        {PhasePlaying, 0, 0, true, false, true},
        {PhasePlaying, 16, 0, true, true, true},   // connected Zorizud Erod
        {PhasePlaying, 16, 1, true, false, true},
        {PhaseDecided, 0, 0, false, false, true},  // end phase: shells only
        {PhaseOver, 0, 0, false, false, false},    // over: nothing
    };
    for (const Case& c : cases) {
        SetUp();
        Game.Phase = c.phase;
        Game.GameType = c.gameType;
        Net.State = c.netState;
        Game.StartTime = 1000;
        Game.ClockStart = 900;
        ClockTick = 4200;
        Shells[1].FireTime = 2500;  // a flying shell
        Shells[50].FireTime = 0;    // every slot moves, used or not
        Game.PauseStart = 4000;
        Game.ResumeTime = 4700;
        PassAt(4700);
        const std::int32_t d = 700;
        SCOPED_TRACE(testing::Message() << "phase " << c.phase << " net " << c.netState);
        EXPECT_EQ(Game.StartTime, 1000 + (c.startMoves ? d : 0));
        EXPECT_EQ(ClockTick, 4200 + (c.startMoves ? d : 0));
        EXPECT_EQ(Game.ClockStart, 900 + (c.clockStartMoves ? d : 0));
        EXPECT_EQ(Shells[1].FireTime, 2500 + (c.shellsMove ? d : 0));
        EXPECT_EQ(Shells[50].FireTime, c.shellsMove ? d : 0);
        EXPECT_EQ(Game.PauseStart, 0);
        EXPECT_EQ(Game.ResumeTime, 0);
    }
}

TEST_F(MainLoop, PausedNetworkGameStartsItsClocksWhenThePauseEnds) {
    NetStartRequest = -1;
    Game.PauseStart = 4000;
    Game.ResumeTime = 4500;
    Game.StartTime = Game.ClockStart = ClockTick = StatusRefreshTime = 1;
    PassAt(6000);
    EXPECT_EQ(NetStartRequest, 0);
    EXPECT_EQ(Game.PauseStart, 0);
    for (std::int32_t v : {Game.StartTime, Game.ClockStart, ClockTick, StatusRefreshTime})
        EXPECT_EQ(v, 6000);
}

TEST_F(MainLoop, HiddenWindowDoesNothingUntilAResumeIsPending) {
    Game.HiddenInTray = 1;
    ShellTimer = {15, 0};
    Now = 10;
    PassAt(5000);
    EXPECT_EQ(Now, 10);  // the clock isn't even read
    EXPECT_EQ(ShellTimer.Due, 0);
    Game.ResumeTime = 4900;
    Game.PauseStart = 4000;
    PassAt(5000);
    EXPECT_EQ(Game.HiddenInTray, 0);
    EXPECT_EQ(Now, 5000);
}

TEST_F(MainLoop, TankEntryArmsTheRampThenReleasesTheEntryMove) {
    TankEntryTimer = {400, 0};
    MoveKeys[0].Right = 1;
    PassAt(5000);
    EXPECT_EQ(TankEntryTimer.Due, 5400);
    EXPECT_EQ(MoveRampTimer.Period, 300);
    PassAt(5399);
    EXPECT_EQ(MoveKeys[0].Right, 1);
    PassAt(5400);
    EXPECT_EQ(MoveKeys[0].Right, 0);
    EXPECT_EQ(TankEntryTimer.Period, 0);
    EXPECT_EQ(TankEntryTimer.Due, 0);

    // In demo mode the computer keeps driving.
    TankEntryTimer = {100, 0};
    AutoPlayTimer = {500, 1 << 30};
    MoveKeys[0].Right = 7;
    PassAt(6000);
    PassAt(6100);
    EXPECT_EQ(MoveKeys[0].Right, 7);
    EXPECT_EQ(TankEntryTimer.Period, 0);
}

TEST_F(MainLoop, MovingEnemiesAndHeldKeysKeepTheTankStepArmed) {
    EnemySpeedTimer = {1500, 1 << 30};
    PassAt(5000);
    EXPECT_EQ(TankStepTimer.Period, 100);
    TankStepTimer.Period = 0;
    EnemySpeedTimer.Period = 0;
    MoveRampTimer = {500, 1 << 30};
    Net.State = 16;  // not in a connected network game
    PassAt(5000);
    EXPECT_EQ(TankStepTimer.Period, 0);
    Net.State = 0;
    PassAt(5000);
    EXPECT_EQ(TankStepTimer.Period, 100);
}

TEST_F(MainLoop, DrawnPeriodsStayInTheirRanges) {
    Game.EnemyTankCount = 10;  // room for new enemies, so spawning goes on
    for (int pass = 0; pass < 200; ++pass) {
        const std::int32_t now = 10000 + pass * 3000;
        Tanks.Clear();
        Tanks[0].X = 100;  // a tank of mine that is never full, so refills go on
        Game.ShellCount = 1000;
        EnemySpeedTimer.Due = EnemySpawnTimer.Due = RefillTimer.Due = CounterattackTimer.Due = 0;
        EnemySpeedTimer.Period = EnemySpawnTimer.Period = RefillTimer.Period = 1;
        CounterattackTimer.Period = 384;
        SunRayTimer.Due = 0;
        PassAt(now);
        EXPECT_GE(EnemySpeedTimer.Period, 1500);
        EXPECT_LE(EnemySpeedTimer.Period, 3000);
        EXPECT_GE(EnemySpawnTimer.Period, 1000);
        EXPECT_LE(EnemySpawnTimer.Period, 2000);
        EXPECT_GE(RefillTimer.Period, 1000);
        EXPECT_LE(RefillTimer.Period, 2000);
        EXPECT_GE(CounterattackTimer.Period, 384);
        EXPECT_LE(CounterattackTimer.Period, 768);
        EXPECT_GE(SunRayTimer.Period, 50);
        EXPECT_LE(SunRayTimer.Period, 100);
    }
    // Once decided: spawning once a second, refills every scaled second, the
    // counterattack at its armed pace.
    Game.Phase = PhaseDecided;
    ScaledSecond = 500;
    EnemySpawnTimer = RefillTimer = {1, 0};
    CounterattackTimer = {384, 0};
    PassAt(100000);
    EXPECT_EQ(EnemySpawnTimer.Period, 1000);
    EXPECT_EQ(RefillTimer.Period, 500);
    EXPECT_EQ(CounterattackTimer.Period, 384);
}

TEST_F(MainLoop, ReinforcementsEnterOneASecondTenInAll) {
    Game.Phase = PhaseDecided;
    ReinforcementTimer = {1000, 0};
    std::int32_t now = 5000;
    for (int k = 1; k <= 10; ++k, now += 1000) {
        PassAt(now);
        EXPECT_EQ(FirstTankSlot, -k);
        EXPECT_EQ(ReinforcementTimer.Due, now + 1000);
    }
    PassAt(now);
    EXPECT_EQ(FirstTankSlot, -10);
    EXPECT_EQ(ReinforcementTimer.Period, 0);
}

TEST_F(MainLoop, EnemyFirePeriod) {
    Game.HalfInverseWidth = 0.5f / 800;
    Game.ShellFactor = 1.0f;
    Tanks[0].X = 100;
    Tanks[3].X = 700;
    for (int type : {0, 1, 2}) {
        Game.GameType = type;
        for (int i = 0; i < 100; ++i) EXPECT_GE(EnemyFirePeriod(), 500);
    }
    Game.Phase = PhaseDecided;
    for (int i = 0; i < 100; ++i) {
        const std::int32_t p = EnemyFirePeriod();
        EXPECT_GE(p, 500);
        EXPECT_LE(p, 1000);
    }
}

TEST_F(MainLoop, DemoFirePeriod) {
    // Without enemy fire: 500, and the Attack rush starts again.
    AutoFireRush = 70;
    EXPECT_EQ(DemoFirePeriod(), 500);
    EXPECT_EQ(AutoFireRush, 0);

    EnemyFireTimer.Period = 600;
    AutoFireFactor = 0.5f;
    Game.HalfWidth = 400;
    Tanks[0].X = 100;
    LeftmostEnemyX = 120;  // u below 0.5 becomes 0.5
    EXPECT_EQ(DemoFirePeriod(), 350);  // 150 raised to the floor
    LeftmostEnemyX = 2000;             // u ≥ 1 leaves v alone
    AutoFireFactor = 1.0f;
    EXPECT_EQ(DemoFirePeriod(), 600);

    // Attack, my first tank past the rush line: each shot 10 ms sooner.
    Game.GameType = 2;
    Game.RushLineX = 50;
    AutoFireFactor = 2.0f;
    EXPECT_EQ(DemoFirePeriod(), 892);  // (1200 − 10) × 0.75 = 892.5 → even
    EXPECT_EQ(DemoFirePeriod(), 885);  // (1200 − 20) × 0.75
    EXPECT_EQ(AutoFireRush, 20);

    AutoPlayBurst = 2;
    DemoFirePeriod();
    EXPECT_EQ(AutoPlayBurst, 1);
}

TEST_F(MainLoop, StatusBandNumbersRedrawAfterFiftyMs) {
    Game.StatusDirty = 1;
    StatusRefreshTime = 5000;
    PassAt(5049);
    EXPECT_EQ(Game.StatusDirty, 1);
    PassAt(5050);
    EXPECT_EQ(Game.StatusDirty, 0);
}

TEST_F(MainLoop, FocusEndsADialogsPauseButNotThePlayers) {
    Game.LoopRunning = 1;  // the loop runs already: the handler mustn't enter it
    Now = 7000;
    Game.PauseStart = 6000;
    Game.HelpOpen = Game.SettingsOpen = Game.NetDialogOpen = 1;
    Ekran_GotFocus();
    EXPECT_EQ(Game.ResumeTime, 7000);
    EXPECT_EQ(Game.HelpOpen + Game.SettingsOpen + Game.NetDialogOpen, 0);
    EXPECT_EQ(Game.FocusClosing, 0);

    Game.ResumeTime = 0;
    Game.Paused = 1;
    Ekran_GotFocus();
    EXPECT_EQ(Game.ResumeTime, 0);

    Game.Paused = 0;
    Game.Phase = PhaseOver;
    Ekran_GotFocus();
    EXPECT_EQ(Game.ResumeTime, 0);
}

TEST_F(MainLoop, ShortPassMovesShellsAndDebrisOnlyInPlay) {
    ShellTimer = {15, 0};
    DebrisTimer = {50, 0};
    platform::SetManualClock(5000);
    PumpFrame();
    EXPECT_EQ(ShellTimer.Due, 5015);
    EXPECT_EQ(DebrisTimer.Due, 5050);
    EXPECT_EQ(Game.InPumpFrame, 0);

    ShellTimer.Due = DebrisTimer.Due = 0;
    Game.PauseStart = 1;
    PumpFrame();
    EXPECT_EQ(ShellTimer.Due, 0);
    Game.PauseStart = 0;
    Game.Phase = PhaseOver;
    PumpFrame();
    EXPECT_EQ(DebrisTimer.Due, 0);
}

TEST_F(MainLoop, PresentingShowsTheWholeBackBuffer) {
    Game.ScreenWidth = 200;
    Game.ScreenHeight = 100;
    Ekran.Resize(200, 100);
    EkranB.Resize(200, 100);
    EkranB.Clear(0x112233);
    FrameDirty = 1;
    PresentFrame();
    EXPECT_EQ(FrameDirty, 0);
    // Changes far apart, at the edges of the field: all of them reach the
    // screen, and nothing else changes there.
    for (auto [x, y] : {std::pair{0, 0}, std::pair{199, 99}, std::pair{57, 40}, std::pair{199, 0}})
        EkranB.SetPixel(x, y, 0x00FF00);
    EkranB.FillRect(120, 10, 30, 5, 0x0000FF);
    PresentFrame();
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 200; ++x)
            ASSERT_EQ(Ekran.GetPixel(x, y) & 0xFFFFFF, EkranB.GetPixel(x, y) & 0xFFFFFF) << x << "," << y;
}

TEST_F(MainLoop, IdleTimeIsTheWaitForTheEarliestDueTask) {
    Game.LoopRunning = 1;
    Game.GameType = 1;
    ClockTick = StatusRefreshTime = 5000;
    platform::SetManualClock(5000);
    Now = 5000;
    SunRayTimer = {60, 5060};
    EXPECT_EQ(IdleTime(), 60);
    ShellTimer = {15, 5015};
    EXPECT_EQ(IdleTime(), 15);
    Game.PauseStart = 4000;  // paused: the shells wait, the band is redrawn
    StatusRefreshTime = 4980;
    EXPECT_EQ(IdleTime(), 30);
    Game.PauseStart = 0;
    FrameDirty = 1;  // a frame to present: no waiting
    EXPECT_EQ(IdleTime(), 0);
    FrameDirty = 0;
    TankEntryTimer = {200, 0};  // armed, first pass pending
    EXPECT_EQ(IdleTime(), 0);
}

}  // namespace
