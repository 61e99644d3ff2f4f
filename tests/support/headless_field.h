// A play field on memory surfaces, set up as the window does it at start-up,
// with the settings of a first start and no cross-fades (tests don't wait a
// second per game; slow mode keeps the end of a game from switching the
// fades on again).
#pragma once

#include <cstdint>

#include "core/settings.h"
#include "game/mainwindow.h"
#include "game/playwindow.h"
#include "game/state.h"
#include "network/netstate.h"
#include "platform/clock.h"

inline void SetUpHeadlessField(int width, int height, std::uint64_t seed) {
    for (platform::Surface* s : {&Wall, &Ekran, &EkranB, &P1, &EkranF}) s->Resize(width, height);
    PbS.Resize(70, 63);  // the sun's scratch, as the window's first resize makes it
    Game = GameState{};
    NextGame = GameState{};
    Net = NetworkState{};
    Settings = GameSettings{};
    ApplySettingDefaults(Settings);
    platform::SeedRandom(seed);
    InitPlayWindow();
    FadePace = 0;
    SlowComputer = -1;
}
