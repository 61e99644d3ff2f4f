/*
 * Takes the program from one game to the next. A start clears the old world, then either restores
 * the kept background for a replay or builds a new scene, and last sets the clocks going. NextGame
 * holds the coming game's parameters and is copied over Game, so its own values outlast the game
 * and serve a replay. While a scene is built, single blend steps can run in between; the same
 * FadeToNewGame(0) call opens and closes the fade, and FadeDeadline tells which is due.
 */
#include "game/gamecycle.h"

#include <algorithm>

#include "battlefield/records.h"
#include "battlefield/sky.h"
#include "battlefield/sun.h"
#include "battlefield/tanks.h"
#include "battlefield/terrain.h"
#include "core/numbers.h"
#include "displays/counters.h"
#include "displays/panel.h"
#include "displays/statusband.h"
#include "game/commands.h"
#include "game/keyboard.h"
#include "game/mainloop.h"
#include "game/mainwindow.h"
#include "game/playwindow.h"
#include "game/state.h"
#include "game/variants.h"
#include "network/netstate.h"
#include "network/poll.h"
#include "platform/clock.h"
#include "platform/window.h"
#include "sound/effects.h"
#include "sound/music.h"
#include "titles/lighting.h"
#include "titles/titletext.h"

using core::Floor;
using core::Nearest;
using platform::Rnd;

std::int32_t FastSpeed = 0, HalfFastSpeed = 0, CreepSpeed = 0;
std::int32_t ButtonSize = 0;
std::int32_t FadeDeadline = 0, FadeStartTime = 0, FadeStep = 0;
std::int32_t BackdropReady = 0;
std::int32_t SessionStart = 0;

namespace {

// The whole picture, from one layer to another.
void CopyWhole(platform::Surface& to, const platform::Surface& from) {
    to.Blit(0, 0, Game.ScreenWidth, Game.ScreenHeight, from, 0, 0);
}

// One blend of the new scene over what the screen shows.
void BlendStep(std::int32_t alpha) {
    // EkranF keeps the result of the earlier blends, so each step adds to what is already on the
    // screen.
    EkranF.AlphaBlend(0, 0, Game.ScreenWidth, Game.ScreenHeight, EkranB, 0, 0, alpha);
    platform::RefreshGameWindow();
}

void StartFade() {
    const std::int32_t t = platform::ClockMs();
    FadeDeadline = t + 1000;
    FadeStartTime = t;
    FadeStep = 1;
    // With Rnd below 1 this gives 50 to 129 steps.
    if (OsClass == 2) FadeSteps = Floor(Rnd() * 80) + 50;
    // From the last frame of the previous game; the first game of the run
    // (whose size is still 0 here) fades from the screen snapshot.
    if (FadePace > 0) CopyWhole(EkranF, EkranB);
    platform::ShowOnGameWindow(&EkranF);
}

// Spreads the alpha still to go over the rest of the fade's second, in
// steps about 20 ms apart.
void FinishFadeSteps() {
    std::int32_t t = platform::ClockMs();
    std::int32_t rem = FadeStartTime + 1000 - t;
    if (FadePace <= 0 || rem <= 0) return;
    std::int32_t c = FadeSteps;
    // d is how far alpha jumps per blend, so less time left means fewer, larger jumps. With
    // FadeSteps 100, FadeStep 40 and 600 ms left, d is 60 * 20 / 600 + 1 = 3, e starts at 41 and
    // FadePace becomes 600 * 3 / 59 = 30 ms; a blend that took 10 ms is then followed by a sleep
    // of 20. Neither divisor can be zero: rem is checked before each division, and the loop holds
    // e below c.
    std::int32_t d = (c - FadeStep) * 20 / rem + 1;
    std::int32_t e = FadeStep + 1;
    while (e < c) {
        FadePace = rem * d / (c - e);
        if (FadePace <= 0) break;
        const std::int32_t stepStart = platform::ClockMs();
        BlendStep(e);
        t = platform::ClockMs();
        if (t > FadeDeadline) break;
        if (const std::int32_t idle = FadePace - (t - stepStart); idle > 5) {
            platform::SleepMs(idle);
            t = platform::ClockMs();
        }
        rem = FadeStartTime + 1000 - t;
        if (rem <= 0) break;
        e += d;
        c = FadeSteps;
        d = (c - e) * 20 / rem + 1;
    }
}

void FinishFade() {
    FinishFadeSteps();
    PresentFrame();
    platform::ShowOnGameWindow(&Ekran);
    // The new scene becomes the static background.
    CopyWhole(Wall, EkranB);
    // A fade that a late step switched off is on again for the next game.
    if (OsClass >= 2 && SlowComputer >= 0) FadePace = 20;
    FadeDeadline = 0;
    BackdropReady = 0;
}

void PlaceBorderLine() {
    const std::int32_t w = NextGame.FieldWidth;
    NextGame.BorderX = Nearest(w * (w < 1000 ? 0.85 : 0.8));
    // Moves the line right by a random part of the room that leaves 105 pixels at the edge. At a
    // width of 1024 it starts at 819 and moves by up to 100; at 600 the room is 600 - 510 - 105 =
    // -15, so it stays at 510.
    const std::int32_t s = Nearest(Rnd() * (w - NextGame.BorderX - 105));
    if (s > 0) NextGame.BorderX += s;
    Net.NetBorderX = NextGame.BorderX;
}

}  // namespace

void StartGame() {
    if (Net.State > 2) {
        if (Game.Phase == PhasePlaying && Game.UserStart == 1) SendEndMessage(100);
        // A network game always starts as a New Game.
        Game.StartMode = 0;
    }
    if (Game.StartMode < 0) {
        if (Game.Phase == PhaseOver) {
            Game.ActiveCommand = 0;
            // Phase has to leave PhaseOver first, since SetPause(0) would otherwise start another
            // game from inside this one.
            Game.Phase = PhasePlaying;
            if (Game.PauseStart != 0) SetPause(0);
        }
        ResetWorld();
        // The same sky, hills, terrain and panel, at once.
        CopyWhole(EkranB, Wall);
        PresentFrame();
        InitGameState();
    } else {
        ResetWorld();
        // Opens the fade before EkranB is cleared below, because StartFade copies the last frame
        // from it.
        FadeToNewGame(0);
        SetupGameParameters();
        InitGameState();
        EkranB.Clear();
        DrawSky();
        DrawHills();
        GenerateTerrain();
        BuildTankPlacement();
        DrawBottomPanel();
        FadeToNewGame(0);
    }
    SetupCounterFonts();
    BeginPlay();
}

void SetupGameParameters() {
    if (Game.StartMode != 0) {
        StepGameParameters();
    } else {
        RollGameParameters();
    }
    FastSpeed = Nearest(10 * static_cast<double>(WidthScale));
    HalfFastSpeed = Nearest(5 * static_cast<double>(WidthScale));
    CreepSpeed = Nearest(2 * static_cast<double>(WidthScale));
    if (NextGame.RescaleNeeded > 0) {
        NextGame.RescaleNeeded = 0;
        ComputeScale();
    }
    const std::int32_t w = NextGame.FieldWidth;
    // Below state 2 the rolled parameters are also copied to Net, with MaxSpeed still unscaled.
    // From state 15 on this method leaves BorderX alone.
    if (Net.State < 2) {
        PlaceBorderLine();
        Net.NetGameType = NextGame.GameType;
        Net.NetTimeOrTanks = NextGame.TimeOrTanks;
        Net.NetLandscape = NextGame.Landscape;
        Net.NetMyTankCount = NextGame.MyTankCount;
        Net.NetEnemyTankCount = NextGame.EnemyTankCount;
        Net.NetSpeed = NextGame.MaxSpeed;
        Net.NetShellCount = NextGame.ShellCount;
    } else if (Net.State < 15) {
        PlaceBorderLine();
    }
    // Mirrors the border about the middle of the field: at a width of 1024, 850 gives 174.
    if (Net.State >= 2) NextGame.PeerBorderX = w - NextGame.BorderX;
    NextGame.LoopRunning = NextGame.PauseStart = NextGame.ResumeTime = NextGame.Paused = 0;

    ButtonSize = w >= 1000 ? 30 : 25;
    NextGame.PanelStartX = ButtonSize == 25 ? 10 : 15;
    // The rows are stacked up from the bottom edge. A field of 1024 by 768 has 30-pixel buttons
    // from 707 to 737, captions at 742 and a band 52 pixels high starting at 696.
    NextGame.ButtonBottom = NextGame.FieldHeight - ButtonSize - 1;
    NextGame.ButtonTop = NextGame.ButtonBottom - ButtonSize;
    NextGame.CaptionY = NextGame.ButtonBottom + (ButtonSize == 25 ? 6 : 5);
    NextGame.StatusBandHeight = NextGame.CaptionY - NextGame.ButtonTop + 17;
    NextGame.StatusBandTop = NextGame.ButtonTop - 11;
}

void InitGameState() {
    CopyGameState(Game, NextGame);
    // Scaled only in Game, after the copy: NextGame keeps the unscaled speed, so a replay doesn't
    // scale it twice.
    Game.MaxSpeed = Nearest(Game.MaxSpeed * static_cast<double>(WidthScale));
    Game.LastEfficiency = 100.0f;
    if (Game.GameType == 0) {
        // The sun sets exactly when the time is up.
        MsPerPixel = static_cast<float>(Game.TimeOrTanks * 60000.0 / (Game.FieldWidth - 45));
        // Ten minutes on a field 1024 wide make 600000 / 979, about 612.9 ms per pixel, and a
        // period of 612.
        SunStepTimer.Period = Nearest(MsPerPixel) - 1;
    } else {
        // The sun crosses the field in one to three minutes.
        SunStepTimer.Period = Nearest((2 * Rnd() + 1) * 60000 / Game.FieldWidth);
    }
    TitleTimer.Period = 1000;
    // Each enemy tank takes off 0.01 in game type 0 and 0.02 in type 1, so ten tanks in type 1
    // give 0.8.
    AutoFireFactor = static_cast<float>(1 - 0.01 * (Game.GameType + 1) * Game.EnemyTankCount);
    Game.RampLimit = std::min(Game.MaxSpeed + Game.EnemyTankCount / 3, FastSpeed);
    // Has to come before demo play may move ForwardLineX to midfield, or the rush line would shift
    // with it.
    Game.RushLineX = Game.ForwardLineX - 50 * Game.EnemyTankCount;
    if (AutoPlayTimer.Period > 0) {
        Game.ComputerPlayed = AutoPlayTimer.Period;
        if (Game.MaxSpeed <= 2) Game.ForwardLineX = Game.HalfWidth;
    }
    DirtyMaxX = DirtyMaxY = 0;
    DirtyMinX = Game.FieldWidth;
    DirtyMinY = Game.FieldHeight;
    Points = 0;
}

void ResetWorld() {
    RestoreTitleBackground();
    // The game stays paused until it begins.
    Game.PauseStart = Now;
    Game.ResumeTime = 0;
    Game.LastMoveTime = 0;
    Game.Phase = PhasePlaying;

    Net.LatencyMs = Net.LatencySum = Net.LatencySamples = 0;
    Net.LatencyFactor = 0.0f;
    Net.PeerTime = Net.FinalTime = Net.PeerPoints = Net.FinalState = Net.Breakthrough = 0;
    Net.SendStateNow = 0;

    // AutoPlayTimer is not among the timers stopped here, so demo play goes on into the next game.
    TitleLightTimer.Period = TitleShimmerTimer.Period = TitleTimer.Period = 0;
    SunStepTimer.Due = SunRayTimer.Due = 0;
    ReinforcementTimer = MusicTimer = TimerPair{};
    CounterattackTimer.Period = EnemyFireTimer.Period = EnemySpeedTimer.Period =
        EnemySpawnTimer.Period = 0;

    ResetCounters();
    for (int i = 1; i <= 50; ++i) {
        Shells[i].X0 = 0;
        Explosions[i].Life = 0;
    }
    for (int i = -10; i <= 12; ++i) {
        Tanks[i].X = 0;
        Tanks[i].ShellsLoaded = 0;
        Barrels[i].Recoil = 0;
    }
    // Zero makes the next FadeToNewGame(0) open a fade; with an old deadline left standing it
    // would finish one instead.
    FadeDeadline = 0;
    FirstTankSlot = 0;
    SoundVariant = Floor(Rnd() * 3);
    GradientPhase = static_cast<float>(Rnd() * 6.28);
    for (int k = 0; k <= 2; ++k) MoveKeys[k] = MoveIntent{};
    CtrlDown = ShiftDown = 0;
    StopMusic();
    StopSoundEffect();
    Wb.Visible = false;
    PrevTankRect.Width = 0;
    HighestSeq = NetStartRequest = OwnHandshakeBuilt = 0;
    FrameDirty = 0;
}

void FadeToNewGame(std::int32_t value) {
    if (value > 0) {
        // A late step turns off the rest: FadeStepOnward and FinishFadeSteps both return at once
        // while FadePace is not above 0.
        if (platform::ClockMs() > FadeDeadline) {
            FadePace = -1;  // the fade's second is over: no more steps
        } else {
            BlendStep(value);
        }
    } else if (FadeDeadline == 0) {
        StartFade();
    } else {
        FinishFade();
    }
}

void FadeStepOnward() {
    if (FadePace <= 0) return;
    FadeStep += 1;
    FadeToNewGame(FadeStep);
}

void BeginPlay() {
    SpawnMyTank(0);
    const std::int32_t t = platform::ClockMs();
    ClockTick = t;
    // Outside a connected game Now only moves forward; from state 16 on it takes the clock's value
    // even if that sets it back.
    if (Net.State >= 16 || Now < t) Now = t;
    if (SessionStart == 0) SessionStart = t;
    StatusRefreshTime = Game.StartTime = Game.ClockStart = Game.PauseStart = t;
    Game.ResumeTime = 0;
    Game.InPumpFrame = 1;
    // A game started while a dialog is open waits for the play field's focus.
    if (Game.HelpOpen == 0 && Game.SettingsOpen == 0 && Game.NetDialogOpen == 0)
        Game.PauseStart = 0;
    ResetSun();
    Game.InPumpFrame = 0;
    DrawStatusBand(0);
}

void FinishGame() {
    Game.ActiveCommand = 0;
    if (Net.State < 16) {
        const bool automatic =
            AutoPlayTimer.Period != 0 || (Game.NextGameAuto != 0 && Game.ResultsOnInternet != 0);
        if (automatic) {
            // Demo play gets a New game too, unless NextGameAuto is 1.
            Game.StartMode = Game.NextGameAuto == 1 ? 1 : 0;
            StartGame();
            return;
        }
        SetPause(0);
    } else {
        // Mode 1 is needed because SetPause(0) refuses to pause a network game in play.
        SetPause(1);
    }
    // Has to follow SetPause, which answers mode 0 in PhaseOver by starting a game.
    Game.Phase = PhaseOver;
    // The ranking panel grows to 80 % of the play field.
    PanelSlideTimer.Period = 10;
}
