// The status band and the result counters at 1920 x 1080: a full band
// redraw, plain and textured, and a counter redraw with the sun right of the
// text and with the sun behind it (the cross-fade).
#include <benchmark/benchmark.h>

#include "battlefield/sun.h"
#include "core/settings.h"
#include "displays/counters.h"
#include "displays/statusband.h"
#include "game/gamecycle.h"
#include "game/mainloop.h"
#include "game/mainwindow.h"
#include "game/playwindow.h"
#include "game/state.h"
#include "tests/support/headless_field.h"

namespace {

// A Defense Tanks game under way on a full-HD field.
void StartFullHdGame(int slow) {
    SetUpHeadlessField(1920, 1080, 77);
    AutoPlayTimer = TimerPair{};  // no demo play
    Settings.GameType = 1;
    Game.StartMode = 0;
    StartGame();
    if (Game.StatColumnStep == 0) Game.StatColumnStep = 160;
    Game.MyShots = 42;
    Game.EnemiesDestroyed = 17;
    Game.MyTanksLost = 3;
    Game.EnemyShots = 61;
    SlowComputer = slow;
    Now = SessionStart + 754'321;
}

void FullStatusBand(benchmark::State& state) {
    StartFullHdGame(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        DrawStatusBand(0);
        benchmark::DoNotOptimize(EkranB.Pixels());
    }
}
BENCHMARK(FullStatusBand)->Arg(0)->Arg(-1)->ArgName("slow")->Unit(benchmark::kMicrosecond);

void BigCounterRedraw(benchmark::State& state) {
    StartFullHdGame(0);
    ClockTick = Game.StartTime + 1'234'000;
    UpdateTimeCounter();
    SunX = static_cast<std::int32_t>(state.range(0));
    SunXPlus35 = SunX + 35;
    SunRightX = SunX + 45;
    for (auto _ : state) {
        BigCounter.TextChanged = 1;
        DrawBigCounter();
        benchmark::DoNotOptimize(EkranB.Pixels());
    }
}
// Sun at 1200: right of the text; at 80: behind it.
BENCHMARK(BigCounterRedraw)->Arg(1200)->Arg(80)->ArgName("sun")->Unit(benchmark::kMicrosecond);

}  // namespace
