#include <gtest/gtest.h>

#include <string>

#include "battlefield/records.h"
#include "core/settings.h"
#include "displays/counters.h"
#include "game/gamecycle.h"
#include "game/mainloop.h"
#include "game/mainwindow.h"
#include "game/playwindow.h"
#include "game/state.h"
#include "network/netstate.h"
#include "platform/clock.h"
#include "tests/support/headless_field.h"

namespace {

// A headless play field of the given size, set up as the window does it.
class GameCycle : public ::testing::Test {
protected:
    void SetUp() override { Field(800, 600); }
    void TearDown() override { platform::ClearManualClock(); }

    static void Field(int w, int h) {
        AutoPlayTimer = TimerPair{};
        PanelSlideTimer = TimerPair{};
        SetUpHeadlessField(w, h, 2024);
    }
    static std::string Code() { return std::string(Game.GameCode.begin(), Game.GameCode.end()); }
    static bool SameScene(const platform::Surface& a, const platform::Surface& b) {
        for (int y = 0; y < a.Height(); ++y)
            for (int x = 0; x < a.Width(); ++x)
                if ((a.GetPixel(x, y) ^ b.GetPixel(x, y)) & 0xFFFFFF) return false;
        return true;
    }
};

TEST_F(GameCycle, NewNextAndSameGames) {
    Settings.GameType = 1;
    Settings.Landscape = 0;   // L free
    Settings.ShellCount = 0;  // S free
    Settings.TimeOrTanks = 4;
    Settings.MyTankCount = 2;
    Settings.EnemyTankCount = 5;
    Settings.Speed = 6;
    Game.StartMode = 0;
    StartGame();
    EXPECT_EQ(Game.StartMode, 0);
    const std::int32_t l = Game.Landscape, s = Game.ShellCount;
    const std::string code = Code();
    EXPECT_EQ(code.substr(0, 3), "DN4");
    EXPECT_NE(code.find('l'), std::string::npos);
    // The scene became the static background and was shown (the sun, the
    // tanks and the status band are drawn over it in the back buffer after).
    EXPECT_TRUE(SameScene(Ekran, Wall));

    // Next: the lowest free wheel (L) steps on.
    Game.StartMode = 1;
    StartGame();
    EXPECT_EQ(Game.Landscape, l < 10 ? l + 1 : 1);
    EXPECT_EQ(Game.ShellCount, l < 10 ? s : (s < 15 ? s + 1 : 1));
    EXPECT_EQ(Game.StartMode, 0);

    // Same: same parameters, code and terrain, the scene back at once.
    const platform::Surface scene = Wall;
    const std::int32_t surface = Terrain[400].SurfaceY;
    const std::string nextCode = Code();
    Game.StartMode = -1;
    StartGame();
    EXPECT_EQ(Code(), nextCode);
    EXPECT_EQ(Terrain[400].SurfaceY, surface);
    EXPECT_TRUE(SameScene(Wall, scene));
    EXPECT_TRUE(SameScene(Ekran, scene));
}

TEST_F(GameCycle, EveryStartResetsWhatTheGameWrote) {
    Game.StartMode = 0;
    StartGame();
    Game.LoopRunning = 1;
    Game.MyShots = 12;
    Game.EnemiesDestroyed = 3;
    Game.Phase = PhaseOver;
    Game.PauseStart = 55;
    Tanks[4].X = 300;
    Shells[7].X0 = 20;
    MoveKeys[1].Right = 3;
    FirstTankSlot = -4;
    ReinforcementTimer = {1000, 77};
    ShellTimer = {15, 77};  // the shell timer keeps its values
    for (int mode : {-1, 1, 0}) {
        Game.StartMode = mode;
        StartGame();
        SCOPED_TRACE(mode);
        EXPECT_EQ(Game.StartMode, 0);
        EXPECT_EQ(Game.LoopRunning, 1);
        EXPECT_EQ(Game.MyShots, 0);
        EXPECT_EQ(Game.EnemiesDestroyed, 0);
        EXPECT_EQ(Game.Phase, PhasePlaying);
        EXPECT_EQ(Game.PauseStart, 0);  // running: no dialog is open
        EXPECT_EQ(Tanks[4].X, 0);
        EXPECT_EQ(Shells[7].X0, 0);
        EXPECT_EQ(MoveKeys[1].Right, 0);
        EXPECT_EQ(FirstTankSlot, 0);
        EXPECT_EQ(ReinforcementTimer.Period, 0);
        EXPECT_EQ(ShellTimer.Period, 15);
        EXPECT_EQ(Game.LastEfficiency, 100.0f);
        EXPECT_EQ(Points, 0);
    }
}

TEST_F(GameCycle, GameStartedUnderADialogWaitsForTheFocus) {
    // The network dialog's flag is the one that survives the game start.
    Game.NetDialogOpen = 1;
    Game.StartMode = 0;
    StartGame();
    EXPECT_NE(Game.PauseStart, 0);
    EXPECT_EQ(Game.StartTime, Game.PauseStart);
}

TEST_F(GameCycle, ButtonRowAndBorderFollowTheWidth) {
    struct Case {
        int width, height, button, panelStart, captionOffset;
        double borderShare;
    };
    const Case cases[] = {{999, 700, 25, 10, 6, 0.85}, {1000, 700, 30, 15, 5, 0.8}};
    for (const Case& c : cases) {
        Field(c.width, c.height);
        for (int i = 0; i < 50; ++i) {
            Game.StartMode = 0;
            SetupGameParameters();
            EXPECT_EQ(ButtonSize, c.button);
            EXPECT_EQ(NextGame.PanelStartX, c.panelStart);
            EXPECT_EQ(NextGame.ButtonBottom, c.height - c.button - 1);
            EXPECT_EQ(NextGame.ButtonTop, NextGame.ButtonBottom - c.button);
            EXPECT_EQ(NextGame.CaptionY, NextGame.ButtonBottom + c.captionOffset);
            EXPECT_EQ(NextGame.StatusBandHeight, NextGame.CaptionY - NextGame.ButtonTop + 17);
            EXPECT_EQ(NextGame.StatusBandTop, NextGame.ButtonTop - 11);
            // The border line: its base share of the width plus a random shift
            // that keeps it 105 px from the right edge.
            const int base = static_cast<int>(c.width * c.borderShare + 0.5);
            EXPECT_GE(NextGame.BorderX, base);
            EXPECT_LE(NextGame.BorderX, std::max(base, c.width - 105));
            EXPECT_EQ(Net.NetBorderX, NextGame.BorderX);
        }
    }
}

TEST_F(GameCycle, SunPeriodFollowsTheGameType) {
    struct Case {
        int width, type, d, periodMin, periodMax;
    };
    const Case cases[] = {
        {845, 0, 1, 74, 74},     // 60000 / 800 = 75 ms a pixel: 800 steps in the minute
        {845, 0, 15, 1124, 1124},
        {800, 1, 3, 75, 225},    // the sun crosses in one to three minutes
        {1600, 2, 3, 38, 113},
    };
    for (const Case& c : cases) {
        Field(c.width, 600);
        Settings.GameType = c.type;
        Settings.TimeOrTanks = c.d;
        Game.StartMode = 0;
        StartGame();
        EXPECT_GE(SunStepTimer.Period, c.periodMin) << c.width << " type " << c.type;
        EXPECT_LE(SunStepTimer.Period, c.periodMax) << c.width << " type " << c.type;
    }
}

TEST_F(GameCycle, FinishedGameEitherGoesOnOrWaitsWithTheRankingPanel) {
    struct Case {
        bool demo;
        int nextAuto, results;  // results: 0 Always, 1 Never, 2 If Better
        bool startsAtOnce;
    };
    const Case cases[] = {
        {true, 0, 0, true},    // demo mode never waits
        {false, 1, 1, true},   // Next Game Auto, not published
        {false, 1, 2, true},   // If Better found nothing better
        {false, 1, 0, false},  // published: wait with the ranking page
        {false, 0, 1, false},
    };
    for (const Case& c : cases) {
        SetUp();
        Game.StartMode = 0;
        StartGame();
        AutoPlayTimer.Period = c.demo ? 500 : 0;
        Game.NextGameAuto = c.nextAuto;
        Game.ResultsOnInternet = c.results;
        Game.Phase = PhaseDecided;
        Game.MyShots = 9;
        FinishGame();
        SCOPED_TRACE(testing::Message() << c.demo << c.nextAuto << c.results);
        if (c.startsAtOnce) {
            EXPECT_EQ(Game.Phase, PhasePlaying);
            EXPECT_EQ(Game.MyShots, 0);
            EXPECT_EQ(PanelSlideTimer.Period, 0);
        } else {
            EXPECT_EQ(Game.Phase, PhaseOver);
            EXPECT_EQ(PanelSlideTimer.Period, 10);
        }
    }
}

TEST_F(GameCycle, CrossFadeTakesASecondAndEndsOnTheScene) {
    FadePace = 20;
    FadeSteps = 250;
    SlowComputer = 0;
    EkranF.Clear(0x00FF00);  // the snapshot the first game fades in from
    const std::int32_t start = platform::ClockMs();
    Game.StartMode = 0;
    StartGame();
    const std::int32_t took = platform::ClockMs() - start;
    EXPECT_GE(took, 900);
    EXPECT_LE(took, 1500);
    EXPECT_EQ(FadeDeadline, 0);
    EXPECT_EQ(FadePace, 20);
    EXPECT_TRUE(SameScene(Ekran, Wall));
    // The fade layer has been blended towards the scene: no snapshot pixel
    // is left as it was.
    EXPECT_NE(EkranF.GetPixel(400, 10) & 0xFFFFFF, 0x00FF00u);
}

}  // namespace
