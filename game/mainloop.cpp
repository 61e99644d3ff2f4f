/*
 * Drives the game by polling timers against a shared clock value. RunMainLoop repeats RunPass,
 * which runs what is due, and then waits for as long as IdleTime allows. Tasks compare their due
 * times with the same Now, unless one of them calls PumpFrame, which moves it on. IdleTime repeats
 * the conditions of RunPass and RunBattleGroup, so a timer added there must be added to it too, or
 * the loop may sleep up to 100 ms past the due time. A pause is ended by shifting stored times,
 * not by stopping the clock.
 */
#include "game/mainloop.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "battlefield/explosions.h"
#include "battlefield/gunnery.h"
#include "battlefield/records.h"
#include "battlefield/refills.h"
#include "battlefield/shells.h"
#include "battlefield/sun.h"
#include "battlefield/tanks.h"
#include "core/guard.h"
#include "core/numbers.h"
#include "core/settingsfile.h"
#include "displays/counters.h"
#include "displays/results.h"
#include "displays/statusband.h"
#include "game/gamecycle.h"
#include "game/keyboard.h"
#include "game/mainwindow.h"
#include "game/playwindow.h"
#include "game/state.h"
#include "help/window.h"
#include "network/netstate.h"
#include "network/poll.h"
#include "platform/clock.h"
#include "platform/window.h"
#include "sound/music.h"
#include "titles/lighting.h"
#include "titles/titletext.h"

using core::Guarded;
using core::Nearest;
using platform::Rnd;

std::int32_t Now = 0;
std::int32_t FrameDirty = 0;
std::int32_t StatusRefreshTime = 0;
std::int32_t ClockTick = 0;
std::int32_t LoopDepth = 0;
std::int32_t HelpResizeTime = 0;
std::int32_t HelpRepaintDue = 0;
float AutoFireFactor = 0.0f;
std::int32_t AutoFireRush = 0;

TimerPair SunStepTimer, SunRayTimer, TankStepTimer, PointerKeysTimer, TankEntryTimer,
    MoveRampTimer, EnemySpawnTimer, EnemySpeedTimer, ShellTimer, RefillTimer, EnemyFireTimer,
    CounterattackTimer, AutoPlayTimer, DebrisTimer, ReinforcementTimer, MusicTimer,
    PanelSlideTimer, TitleTimer;
TimerPair SettingsChangedTimer, SaveSettingsTimer, TitleLightTimer, TitleShimmerTimer;

namespace {

// Clock arithmetic wraps like the 32-bit clock it works on.
std::int32_t After(std::int32_t time, std::int32_t ms) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(time) +
                                     static_cast<std::uint32_t>(ms));
}

bool IsDue(const TimerPair& t) { return t.Period != 0 && Now >= t.Due; }

// The common rule: the next run is a Period from this pass, and then the
// task runs.
template <typename Task>
void RunTask(TimerPair& t, Task task) {
    // Due is set before the task, so a task may replace it, and a failing task still waits a
    // period before it runs again. Lateness isn't made up: due at 1200 with Period 100 but run at
    // 1230, the timer is next due at 1330.
    t.Due = After(Now, t.Period);
    Guarded(task);
}

template <typename Task>
void RunWhenDue(TimerPair& t, Task task) {
    if (IsDue(t)) RunTask(t, task);
}

// "Due after": the next due time counts from the clock as the task left it
// (a task that runs the short pass moves Now on), and is set even when the
// task failed.
template <typename Task>
void RunTaskDueAfter(TimerPair& t, Task task) {
    Guarded(task);
    t.Due = After(Now, t.Period);
}

template <typename Task>
void RunWhenDueAfter(TimerPair& t, Task task) {
    if (IsDue(t)) RunTaskDueAfter(t, task);
}

// A timer whose period is drawn anew before each run. A period that can't
// be computed keeps the old one, and the task still runs.
template <typename Period, typename Task>
void RunWithNewPeriod(TimerPair& t, Period period, Task task) {
    if (!IsDue(t)) return;
    Guarded([&] { t.Period = period(); });
    RunTask(t, task);
}

bool Paused() { return Game.PauseStart != 0; }

// The clocks and the flying shells move on by the length of a pause that
// has just ended.
void EndPause() {
    if (NetStartRequest < 0) {
        // A network game was started paused: its clocks start now.
        NetStartRequest = 0;
        Game.PauseStart = 0;
        Game.ClockStart = Game.StartTime = StatusRefreshTime = ClockTick = Now;
    } else if (Game.Phase < PhaseOver) {
        // d is the length of the pause. Paused at 10000 and resumed at 14000, a shell fired at
        // 9500 gets the fire time 13500, so its flight is still 500 ms old.
        const std::int32_t d = Game.ResumeTime - Game.PauseStart;
        if (Game.Phase == PhasePlaying) {
            Game.StartTime = After(Game.StartTime, d);
            ClockTick = After(ClockTick, d);
            if (Net.State >= 16 && Game.GameType == 0) Game.ClockStart = After(Game.ClockStart, d);
        }
        for (int i = 1; i <= 50; ++i) Shells[i].FireTime = After(Shells[i].FireTime, d);
    }
    Game.ResumeTime = 0;
    Game.PauseStart = 0;
}

void RefreshStatusBand() {
    const std::int32_t h = Now - StatusRefreshTime;
    if (!Paused()) {
        if (h < 1000) {
            if (Game.StatusDirty > 0 && h >= 50) {
                DrawStatusBand(1);
                Game.StatusDirty = 0;
            }
        } else if (Game.GameType == 0 || Game.Phase > PhasePlaying) {
            DrawStatusBand(0);
        }
    } else if (h >= 50) {
        DrawStatusBand(0);
    }
}

void SlideRankingPanel() {
    if (!IsDue(PanelSlideTimer)) return;
    PanelSlideTimer.Due = After(Now, PanelSlideTimer.Period);
    // The period also tells which panel height is the target: below 120 it is the results panel's,
    // from 120 up the sky panel's. The height grows a pixel a run, and the timer turns itself off
    // at the target.
    const std::int32_t target =
        PanelSlideTimer.Period < 120 ? Game.ResultsPanelHeight : Game.SkyPanelHeight;
    if (Wb.Height < target) {
        Wb.Height += 1;
    } else {
        PanelSlideTimer.Period = 0;
    }
}

void StepSun() {
    if (!IsDue(SunStepTimer)) return;
    if (Game.GameType == 0) {
        // The sun follows the elapsed game time, so a late step is caught up
        // one pixel a pass.
        Guarded([] {
            // With StartTime 1000, MsPerPixel 200 and SunX 30 the due time is 7000. EndPause moves
            // StartTime on during play, so a pause doesn't make the sun jump.
            SunStepTimer.Due =
                Nearest(static_cast<double>(Game.StartTime) + SunX * static_cast<double>(MsPerPixel));
        });
    } else {
        SunStepTimer.Due = After(Now, SunStepTimer.Period);
    }
    Guarded([] { AdvanceSun(); });
}

void StepTankEntry() {
    // A tank entry has two stages. Period set with Due at 0 is a new request, which gets its due
    // time here; the second test then waits for that time.
    if (TankEntryTimer.Period != 0 && TankEntryTimer.Due == 0) {
        TankEntryTimer.Due = After(Now, TankEntryTimer.Period);
        MoveRampTimer.Period = 300;
    }
    if (TankEntryTimer.Period != 0 && TankEntryTimer.Due != 0 && Now >= TankEntryTimer.Due) {
        // The right-move that brought the new tank in is released.
        if (AutoPlayTimer.Period == 0) MoveKeys[0].Right = 0;
        TankEntryTimer.Period = 0;
        TankEntryTimer.Due = 0;
    }
}

void StepReinforcements() {
    if (!IsDue(ReinforcementTimer)) return;
    // The slots run downwards: from 0, the runs spawn slots −1 to −10, and the run that finds −10
    // turns the timer off.
    if (FirstTankSlot < -9) {
        ReinforcementTimer.Period = 0;
    } else {
        FirstTankSlot -= 1;
        Guarded([] { SpawnMyTank(FirstTankSlot); });
        ReinforcementTimer.Due = After(Now, ReinforcementTimer.Period);
    }
    if (AutoPlayTimer.Period == 0 && Game.ResultRecorded == 0)
        Guarded([] { RecordAndPublishResult(); });
}

void RunBattleGroup() {
    Guarded([] {
        if (Game.Phase == PhasePlaying && Now - ClockTick >= 1000) {
            ClockTick = Now;
            if (Game.GameType >= 1) UpdateTimeCounter();
        }
    });
    Guarded(StepTankEntry);
    // This must come before TankStepTimer is tested below, so that a tank timer that was off can
    // already run in this pass.
    if (EnemySpeedTimer.Period != 0) TankStepTimer.Period = 100;
    RunWithNewPeriod(EnemySpeedTimer, [] { return Nearest((Rnd() + 1) * 1500); }, SetEnemySpeeds);
    if (MoveRampTimer.Period != 0 && Net.State < 16) TankStepTimer.Period = 100;
    RunWhenDue(MoveRampTimer, RampMoveSpeeds);
    RunWhenDue(PointerKeysTimer, MovePointerByKeys);
    RunWhenDue(SettingsChangedTimer, ApplySettingsChange);
    RunWithNewPeriod(
        EnemySpawnTimer,
        [] { return Game.Phase != PhasePlaying ? 1000 : Nearest((Rnd() + 1) * 1000); },
        SpawnEnemyTank);
    if (IsDue(RefillTimer)) {
        Guarded([] {
            RefillTimer.Period =
                Game.Phase != PhasePlaying ? ScaledSecond : Nearest((Rnd() + 1) * 1000);
        });
        RunTaskDueAfter(RefillTimer, RefillShells);
    }
    RunWithNewPeriod(EnemyFireTimer, EnemyFirePeriod, [] { FireEnemyShell(0); });
    Guarded(StepReinforcements);
    // Once decided, the counterattack's armed period stays.
    RunWithNewPeriod(
        CounterattackTimer,
        [] {
            return Game.Phase == PhasePlaying ? Nearest((Rnd() + 1) * 384)
                                              : CounterattackTimer.Period;
        },
        [] { FireForPlayer(-1); });
    if (Game.Phase == PhasePlaying)
        RunWithNewPeriod(AutoPlayTimer, DemoFirePeriod, [] { FireForPlayer(0); });
    RunWhenDue(SaveSettingsTimer, StoreSettings);
    RunWhenDue(TankStepTimer, SteerMyTanks);
    RunWhenDue(DebrisTimer, AnimateDebris);
    RunWhenDue(ShellTimer, MoveShells);
}

void FlickerSunWhenDue(bool newPeriod) {
    // Period isn't tested, so this timer has no off state. PumpFrame passes false and reuses the
    // last drawn period; with true and Rnd at 0.5 the new one is 75 ms.
    if (Now < SunRayTimer.Due) return;
    if (newPeriod) SunRayTimer.Period = Nearest((Rnd() + 1) * 50);
    SunRayTimer.Due = After(Now, SunRayTimer.Period);
    Guarded(FlickerSunRays);
}

void RepaintHelpWhenDue() {
    if (Game.HelpOpen == 0 || HelpResizeTime <= 0) return;
    HelpRepaintDue = After(HelpResizeTime, 1000);
    // The test is strict, which is why IdleTime counts 1001 ms for it. A newer HelpResizeTime puts
    // the repaint off again.
    if (Now > HelpRepaintDue) {
        HelpResizeTime = 0;
        ClickHelpRefresh();
    }
}

}  // namespace

std::int32_t EnemyFirePeriod() {
    if (Game.Phase != PhasePlaying) return Nearest((Rnd() + 1) * 500);
    const double x0 = Tanks[0].X;
    const double x3 = Tanks[3].X;
    const double k = Game.HalfInverseWidth;
    // Worked through with x0 100, x3 900, k 0.0005, SunX 200 and ShellFactor 1: 1.4 × 500 × 1.45 ×
    // 1.4 = 1421 ms. With a positive k the period shrinks as tank 3 comes closer to tank 0 and as
    // SunX grows.
    const double base = ((x3 - x0) * k + 1) * 500 * (1.5 - k * x0) * (1.5 - k * SunX) *
                        static_cast<double>(Game.ShellFactor);
    // The factor falls evenly from 1.5 at no points to 1 at 5000 and stays there; 2500 points give
    // 1.25, which makes 1421 into 1776.
    const double f = Points > 5000 ? 1.0 : 1.5 - Points * 0.5 / 5000;
    std::int32_t period = Nearest(f * base);
    if (Game.GameType == 2) {
        // Floating-point division by 0 would go on with an infinite or undefined value; the
        // exception makes RunWithNewPeriod keep the old period instead.
        if (FastSpeed == 0) throw core::ConversionError();
        period = Nearest(period * (Rnd() + (ClockTick - Game.StartTime) * 0.000008 / FastSpeed + 1));
    } else {
        period = Nearest(period * (Rnd() + 1));
    }
    if (period < 500) period = Nearest((Rnd() + 1) * 500);
    return period;
}

std::int32_t DemoFirePeriod() {
    // Calling this function has effects: it counts AutoPlayBurst down and may raise AutoFireRush,
    // so it has to be called once for a shot and not just to look up the period.
    if (AutoPlayBurst > 0) AutoPlayBurst -= 1;
    if (EnemyFireTimer.Period == 0) {
        AutoFireRush = 0;
        return 500;
    }
    std::int32_t v = Nearest(EnemyFireTimer.Period * static_cast<double>(AutoFireFactor));
    if (Game.HalfWidth == 0) throw core::ConversionError();
    // u is the distance to the leftmost enemy in half widths, kept at 0.5 or more. An enemy period
    // of 2000 with AutoFireFactor 0.5 gives 1000; at u = 0.6 that becomes 600 ms.
    float u = static_cast<float>(LeftmostEnemyX - Tanks[0].X) / static_cast<float>(Game.HalfWidth);
    if (u < 0.5f) u = 0.5f;
    if (Game.GameType == 2) {
        if (u > 0.75f) u = 0.75f;
        if (Tanks[0].X > Game.RushLineX) {
            // Each such shot comes 10 ms sooner than the one before.
            AutoFireRush += 10;
            v -= AutoFireRush;
        }
    }
    if (u < 1.0f) v = Nearest(u * static_cast<double>(v));
    // The floor keeps the growing rush from driving the period to 0, which would turn the timer
    // off.
    return std::max(v, 350);
}

void RunPass() {
    // A pending resume also brings the game out of the tray state; while hidden, a pass just
    // delivers events and leaves Now alone.
    if (Game.ResumeTime > 0) Game.HiddenInTray = 0;
    if (Game.HiddenInTray == 0) {
        Now = platform::ClockMs();
        Guarded([] {
            if (Net.State > 1 && Net.UdpSocket != 0) PollNetwork();
        });
        Guarded(SlideRankingPanel);
        RunWhenDue(MusicTimer, PollMusic);
        RunWhenDue(TitleTimer, PrepareTitleText);
        Guarded([] {
            // The pause has to end before the Paused tests below, so the battle goes on in this
            // very pass with its times already shifted.
            if (Game.ResumeTime > 0) EndPause();
        });
        Guarded(RefreshStatusBand);
        RunWhenDueAfter(TitleLightTimer, UpdateTitleLight);
        RunWhenDueAfter(TitleShimmerTimer, ShimmerTitle);
        if (!Paused() || Game.Phase > PhasePlaying) Guarded(StepSun);
        if (!Paused()) RunBattleGroup();
        Guarded([] { FlickerSunWhenDue(true); });
        Guarded(RepaintHelpWhenDue);
        Guarded([] {
            if (FrameDirty > 0) PresentFrame();
        });
    }
    Guarded(platform::DeliverEvents);
}

std::int32_t IdleTime() {
    if (Game.LoopRunning <= 0 || FrameDirty > 0 || Game.ResumeTime > 0 ||
        (Net.State > 1 && Net.UdpSocket != 0))
        return 0;
    std::int32_t next = After(Now, 100);  // never sleep long: the clock may be stepped
    const auto consider = [&](std::int32_t due) {
        if (due - next < 0) next = due;
    };
    const auto timer = [&](const TimerPair& t) {
        if (t.Period != 0) consider(t.Due);
    };
    consider(SunRayTimer.Due);
    for (const TimerPair* t : {&PanelSlideTimer, &MusicTimer, &TitleTimer, &TitleLightTimer,
                               &TitleShimmerTimer})
        timer(*t);
    if (Game.HelpOpen != 0 && HelpResizeTime > 0) consider(After(HelpResizeTime, 1001));
    if (Paused()) {
        consider(After(StatusRefreshTime, 50));
    } else {
        if (Game.StatusDirty > 0) consider(After(StatusRefreshTime, 50));
        if (Game.GameType == 0 || Game.Phase > PhasePlaying) consider(After(StatusRefreshTime, 1000));
    }
    if (!Paused() || Game.Phase > PhasePlaying) timer(SunStepTimer);
    if (!Paused()) {
        if (Game.Phase == PhasePlaying) {
            consider(After(ClockTick, 1000));
            timer(AutoPlayTimer);
        }
        // Due 0 stands for a request that still needs its due time, so it calls for a pass at
        // once.
        if (TankEntryTimer.Period != 0) consider(TankEntryTimer.Due == 0 ? Now : TankEntryTimer.Due);
        for (const TimerPair* t :
             {&EnemySpeedTimer, &MoveRampTimer, &PointerKeysTimer, &SettingsChangedTimer,
              &EnemySpawnTimer, &RefillTimer, &EnemyFireTimer, &ReinforcementTimer,
              &CounterattackTimer, &SaveSettingsTimer, &TankStepTimer, &DebrisTimer, &ShellTimer})
            timer(*t);
    }
    // The clock is read afresh because the pass took time: with Now 5000, next 5040 and the clock
    // at 5012, 28 ms remain.
    const std::int32_t wait = next - platform::ClockMs();
    return wait > 0 ? wait : 0;
}

void RunMainLoop() {
    Game.LoopRunning += 1;
    LoopDepth += 1;
    while (Game.LoopRunning > 0) {
        RunPass();
        // The pass may have delivered the closing event, and then waiting for another would hold
        // up the exit.
        if (Game.LoopRunning <= 0) break;
        // Nothing due: hand the processor back until the earliest due time
        // or the next window event.
        if (const std::int32_t idle = IdleTime(); idle > 0) Guarded([idle] { platform::WaitEvents(idle); });
    }
    LoopDepth -= 1;
}

void PumpFrame() {
    Game.InPumpFrame = 1;
    Now = platform::ClockMs();
    FlickerSunWhenDue(false);
    if (Game.Phase < PhaseOver && Game.PauseStart == 0) {
        if (IsDue(DebrisTimer)) {
            DebrisTimer.Due = After(Now, DebrisTimer.Period);
            AnimateDebris();
        }
        if (IsDue(ShellTimer)) {
            ShellTimer.Due = After(Now, ShellTimer.Period);
            MoveShells();
        }
    }
    if (FrameDirty > 0) PresentFrame();
    Game.InPumpFrame = 0;
}

void PresentFrame() {
    // What the screen shows becomes the back buffer. Most frames change only
    // the sun or a few tanks: comparing the two pictures is far cheaper than
    // sending the whole field to the display, so only the rectangle that
    // changed is copied and repainted.
    const int w = std::min({Game.ScreenWidth, Ekran.Width(), EkranB.Width()});
    const int h = std::min({Game.ScreenHeight, Ekran.Height(), EkranB.Height()});
    // These start values describe an empty rectangle; bottom stays −1 when no row differs.
    int top = h, bottom = -1, left = w, right = -1;
    for (int y = 0; y < h; ++y) {
        const platform::Pixel* shown = Ekran.Pixels() + static_cast<std::size_t>(y) * Ekran.Width();
        const platform::Pixel* next = EkranB.Pixels() + static_cast<std::size_t>(y) * EkranB.Width();
        if (std::memcmp(shown, next, static_cast<std::size_t>(w) * sizeof(platform::Pixel)) == 0) continue;
        top = std::min(top, y);
        bottom = y;
        // The scans stop at the edges found so far, as a row can only widen the rectangle. With
        // left at 40, a row that first differs at 55 stops at 40 and leaves it.
        int l = 0;
        while (l < left && shown[l] == next[l]) ++l;
        left = std::min(left, l);
        int r = w - 1;
        while (r > right && shown[r] == next[r]) --r;
        right = std::max(right, r);
    }
    if (bottom >= 0) {
        Ekran.Blit(left, top, right - left + 1, bottom - top + 1, EkranB, left, top);
        platform::RefreshGameWindow(left, top, right - left + 1, bottom - top + 1);
    }
    FrameDirty = 0;
}

void Ekran_GotFocus() {
    Game.FocusClosing = 1;
    UnloadOpenDialogs();
    // A pause that a dialog began ends; the player's own pause stays.
    if (Game.Phase < PhaseOver && Game.Paused == 0 && Game.PauseStart > 0) Game.ResumeTime = Now;
    // The first focus starts the loop inside this call, which returns when the loop has ended. A
    // later focus finds LoopRunning above 0 and starts no second one.
    if (Game.LoopRunning == 0) RunMainLoop();
    Game.FocusClosing = 0;
}
