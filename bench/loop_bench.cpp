// The main loop's own cost: a pass with nothing due, and presenting a full
// 1920 × 1080 frame.
#include <benchmark/benchmark.h>

#include "game/mainloop.h"
#include "game/mainwindow.h"
#include "game/state.h"
#include "platform/clock.h"
#include "platform/window.h"

namespace {

void PassWithNothingDue(benchmark::State& state) {
    Game = GameState{};
    Game.GameType = 1;
    platform::SetManualClock(50000);
    StatusRefreshTime = ClockTick = 50000;
    SunRayTimer = {50, 1 << 30};
    TankStepTimer = {100, 1 << 30};
    TitleTimer = {1000, 1 << 30};
    for (auto _ : state) RunPass();
    platform::ClearManualClock();
}
BENCHMARK(PassWithNothingDue);

// Presents frames at 1920 × 1080 in which `change` redraws part of the back
// buffer in a new colour each time.
template <typename Change>
void PresentFrames(benchmark::State& state, Change change) {
    Game.ScreenWidth = 1920;
    Game.ScreenHeight = 1080;
    Ekran.Resize(1920, 1080);
    EkranB.Resize(1920, 1080);
    platform::Colour colour = 0x336699;
    for (auto _ : state) {
        colour ^= 0x010101;
        change(colour);
        FrameDirty = 1;
        PresentFrame();
        benchmark::DoNotOptimize(Ekran.Pixels());
    }
}

// Every pixel of the frame changed: the worst case.
void PresentFullHdFrame(benchmark::State& state) {
    PresentFrames(state, [](platform::Colour c) { EkranB.Clear(c); });
}
BENCHMARK(PresentFullHdFrame)->Unit(benchmark::kMicrosecond);

// A typical frame: only the sun (70 × 63) changed.
void PresentSunFrame(benchmark::State& state) {
    PresentFrames(state, [](platform::Colour c) { EkranB.FillRect(300, 21, 70, 63, c); });
}
BENCHMARK(PresentSunFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

namespace {

// The same with the frame reaching a window on the display (run under a
// display, e.g. xvfb-run -s "-screen 0 1920x1080x24"; skipped without one).
void PresentFullHdFrameOnScreen(benchmark::State& state) {
    static int argc = 1;
    static char name[] = "vendrak_bench";
    static char* argv[] = {name, nullptr};
    if (!platform::InitApplication(argc, argv) || platform::ScreenWidth() < 1920 ||
        platform::ScreenHeight() < 1080) {
        state.SkipWithError("no 1920 x 1080 display");
        return;
    }
    Game.ScreenWidth = 1920;
    Game.ScreenHeight = 1080;
    Ekran.Resize(1920, 1080);
    EkranB.Resize(1920, 1080);
    EkranB.Clear(0x336699);
    platform::OpenGameWindow(u"Vendrak", &Ekran, nullptr);
    for (int i = 0; i < 20; ++i) platform::WaitEvents(10);
    platform::Colour colour = 0x336699;
    for (auto _ : state) {
        colour ^= 0x010101;
        EkranB.Clear(colour);  // every pixel changed: the worst case
        FrameDirty = 1;
        PresentFrame();
    }
    platform::CloseGameWindow();
}
BENCHMARK(PresentFullHdFrameOnScreen)->Unit(benchmark::kMicrosecond);

}  // namespace
