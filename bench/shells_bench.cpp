// The shell task's cost: one step with all 50 shell slots in flight over a
// 1920 × 1080 field with every tank slot of both sides in use.
#include <benchmark/benchmark.h>

#include "battlefield/records.h"
#include "battlefield/shells.h"
#include "game/mainloop.h"
#include "game/mainwindow.h"
#include "game/state.h"
#include "network/netstate.h"

namespace {

void MoveShellsFiftyInFlight(benchmark::State& state) {
    constexpr int w = 1920, h = 1080;
    Game = GameState{};
    Game.ScreenWidth = Game.FieldWidth = w;
    Game.ScreenHeight = Game.FieldHeight = h;
    Net = NetworkState{};
    for (platform::Surface* s : {&Wall, &EkranB, &P1}) s->Resize(w, h);
    Wall.Clear(0x604020);
    InitBattlefieldTables();
    Terrain.Redim(-30, w + 30);
    for (int x = -30; x <= w + 30; ++x) {
        TerrainColumn& c = Terrain[x];
        c.SurfaceY = 900 + (x % 200 < 100 ? x % 100 : 100 - x % 100);
        c.SpriteX = x - TiltTable[0].AnchorX;
        c.SpriteY = c.SurfaceY - TiltTable[0].AnchorY;
    }
    // Every tank slot in use, on the ground below the shells.
    FirstTankSlot = -10;
    for (int k = -10; k <= 12; ++k) Tanks[k].X = k <= 2 ? 100 + 20 * (k + 10) : 1000 + 70 * k;
    // My shells to the right and the enemy's to the left, high in the sky.
    Now = 1000000;
    for (int i = 1; i <= 50; ++i) {
        const bool mine = i <= 25;
        LaunchShell(i, mine ? 200 + 20 * i : 1800 - 20 * i, 300 + 5 * i, mine ? 40.0f : -40.0f,
                    60.0f, 10.0f, mine ? 0 : 3 + i % 10, MyShellHead, MyShellTail);
    }
    Now += 1500;  // 7.5 time units after the launch: mid-flight, near the top
    for (auto _ : state) {
        MoveShells();
        benchmark::DoNotOptimize(EkranB.Pixels());
    }
    int flying = 0;
    for (int i = 1; i <= 50; ++i) flying += Shells[i].X0 > 0 ? 1 : 0;
    state.counters["flying"] = flying;  // all 50: none has hit anything
}
BENCHMARK(MoveShellsFiftyInFlight)->Unit(benchmark::kMicrosecond);

}  // namespace
