// Building a New Game's scene without the cross-fade's waiting: the sky, the
// hills, the terrain and the tank placement, at two common screen sizes.
#include <benchmark/benchmark.h>

#include "battlefield/records.h"
#include "battlefield/sky.h"
#include "battlefield/terrain.h"
#include "core/numbers.h"
#include "game/mainwindow.h"
#include "game/playwindow.h"
#include "game/state.h"
#include "network/netstate.h"
#include "platform/clock.h"

namespace {

// Runs before the timed loop, so tables, palettes and buffer sizing stay out of the measurement.
void PrepareScene(int width, int height) {
    Game = GameState{};
    Game.ScreenWidth = Game.FieldWidth = width;
    Game.ScreenHeight = Game.FieldHeight = height;
    const int button = width >= 1000 ? 30 : 25;
    // At 1920 x 1080 this gives ButtonBottom 1049, ButtonTop 1019 and BorderX 1536; at 1280 x 720
    // it gives 689, 659 and 1024.
    Game.ButtonBottom = height - button - 1;
    Game.ButtonTop = Game.ButtonBottom - button;
    Game.BorderX = core::Nearest(width * (width < 1000 ? 0.85 : 0.8));
    Game.Landscape = 5;
    // Copied only after the fields above are set, so both states describe the same field.
    NextGame = Game;
    Net = NetworkState{};
    FadePace = 0;
    Wb.Top = core::Nearest(height * 0.1);
    // Thirty columns extra on each side: width 1920 gives -30 to 1950, and an index beyond that
    // throws.
    Terrain.Redim(-30, width + 30);
    EkranB.Resize(width, height);
    InitBattlefieldTables();
    InitTerrainPalettes();
    // Seeded once per preparation, not per iteration, so every run starts from the same random
    // sequence.
    platform::SeedRandom(2024);
}

void NewGameScene(benchmark::State& state) {
    PrepareScene(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    for (auto _ : state) {
        EkranB.Clear();
        DrawSky();
        DrawHills();
        // Must precede BuildTankPlacement, which works from the columns computed here.
        GenerateTerrain();
        BuildTankPlacement();
        benchmark::DoNotOptimize(EkranB.Pixels());
    }
}
BENCHMARK(NewGameScene)->Args({1280, 720})->Args({1920, 1080})->Unit(benchmark::kMillisecond);

// The parts on their own at 1920 x 1080.
void SkyOnly(benchmark::State& state) {
    PrepareScene(1920, 1080);
    for (auto _ : state) DrawSky();
}
BENCHMARK(SkyOnly)->Unit(benchmark::kMillisecond);

void HillsOnly(benchmark::State& state) {
    PrepareScene(1920, 1080);
    for (auto _ : state) DrawHills();
}
BENCHMARK(HillsOnly)->Unit(benchmark::kMillisecond);

// Leaves out the clear, sky and hills that NewGameScene also times.
void TerrainOnly(benchmark::State& state) {
    PrepareScene(1920, 1080);
    for (auto _ : state) {
        GenerateTerrain();
        BuildTankPlacement();
    }
}
BENCHMARK(TerrainOnly)->Unit(benchmark::kMillisecond);

}  // namespace
