// One tank step with every tank slot in use (ten reinforcements, my three
// tanks, ten enemies) on a 1920 x 1080 field: the end phase of a game at its
// busiest.
#include <benchmark/benchmark.h>

#include "battlefield/records.h"
#include "battlefield/tanks.h"
#include "core/settings.h"
#include "game/commands.h"
#include "game/gamecycle.h"
#include "game/mainloop.h"
#include "game/mainwindow.h"
#include "game/playwindow.h"
#include "game/state.h"
#include "platform/clock.h"

namespace {

// A sprite sheet with something in every cell, mask and image.
void FillSpriteSheet() {
    bmpTenkici.Resize(300, 240);
    bmpTenkici.FillRect(0, 120, 300, 120, 0xFFFFFF);
    for (int kind = 0; kind < 4; ++kind)
        for (int x = 0; x < 300; x += 32) {
            bmpTenkici.FillRect(x + 4, 30 * kind + 8, 24, 18, 0x3060A0 + kind);
            bmpTenkici.FillRect(x + 4, 30 * kind + 128, 24, 18, 0);
        }
}

void PrepareEndPhase() {
    // The window's pictures at full-HD size and a New Game on them (no
    // cross-fade to wait for).
    for (platform::Surface* s : {&Wall, &Ekran, &EkranB, &P1, &EkranF}) s->Resize(1920, 1080);
    ApplySettingDefaults(Settings);
    platform::SeedRandom(2024);
    InitPlayWindow();
    FadePace = 0;
    SlowComputer = -1;
    StartGame();
    FillSpriteSheet();

    // Decided: the reinforcements drive toward the border line, my tanks and
    // the enemies move, shells loaded, some barrels still recoiling.
    Game.Phase = PhaseDecided;
    FirstTankSlot = -10;
    for (int k = -10; k <= -1; ++k)
        Tanks[k] = TankSlot{100 + 40 * (k + 10), 0, HalfFastSpeed, 3, 100};
    for (int k = 0; k <= 2; ++k) {
        Tanks[k] = TankSlot{600 + 60 * k, 0, 0, Game.ShellCount, 100};
        MoveKeys[k] = MoveIntent{0, 3};
    }
    for (int k = 3; k <= 12; ++k) {
        Tanks[k] = TankSlot{900 + 90 * (k - 3), 1 + k % 3, -4, 3, -30};
        Barrels[k].BaseX = 12;
        Barrels[k].BaseY = 9;
    }
    AimX = 1400;
    AimY = 500;
}

void SteerAllTanks(benchmark::State& state) {
    PrepareEndPhase();
    const auto tanks = Tanks;
    const auto barrels = Barrels;
    for (auto _ : state) {
        // The same positions each time: the tanks would otherwise drive
        // off, and a reinforcement at the border line would end the game.
        Tanks = tanks;
        Barrels = barrels;
        for (int k = 3; k <= 12; k += 2) Barrels[k].Recoil = 6;
        SteerMyTanks();
        benchmark::DoNotOptimize(EkranB.Pixels());
    }
    // The area the step rebuilt and copied, to show the step ran whole.
    state.counters["rect_px"] = static_cast<double>(TankRect.Width) * TankRect.Height;
    state.counters["recoil_left"] = Barrels[3].Recoil;
}
BENCHMARK(SteerAllTanks)->Unit(benchmark::kMicrosecond);

}  // namespace
