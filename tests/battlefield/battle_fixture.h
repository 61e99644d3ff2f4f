// A headless battle for the tests of firing, shells and explosions: the play
// window set up on memory surfaces as the window does it, a game of single
// play running, empty tables and a terrain laid by hand.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>

#include "battlefield/records.h"
#include "battlefield/sun.h"
#include "core/settings.h"
#include "displays/counters.h"
#include "game/keyboard.h"
#include "game/mainloop.h"
#include "game/mainwindow.h"
#include "game/playwindow.h"
#include "game/state.h"
#include "network/netstate.h"
#include "platform/clock.h"
#include "tests/support/headless_field.h"

class Battle : public ::testing::Test {
protected:
    static constexpr platform::Colour kSky = 0x604020;

    void SetUp() override { Field(800, 600); }
    void TearDown() override { platform::ClearManualClock(); }

    static void Field(int w, int h) {
        for (TimerPair* t : {&ShellTimer, &DebrisTimer, &EnemyFireTimer, &EnemySpawnTimer,
                             &RefillTimer, &AutoPlayTimer, &ReinforcementTimer,
                             &CounterattackTimer})
            *t = TimerPair{};
        SetUpHeadlessField(w, h, 2024);
        CopyGameState(Game, NextGame);
        Game.GameType = 1;
        Game.TimeOrTanks = 5;
        Game.BorderX = w * 4 / 5;
        Game.Phase = PhasePlaying;
        Tanks.Clear();
        Barrels.Clear();
        Shells.Clear();
        Explosions.Clear();
        MoveKeys.Clear();
        FirstTankSlot = 0;
        TankRect = PrevTankRect = DirtyRect{};
        DirtyMinX = w;
        DirtyMinY = h;
        DirtyMaxX = DirtyMaxY = 0;
        Points = 0;
        SunMood = 0;
        DirectAim = AimingComputer = 0;
        SoundMuted = MusicMuted = 1;
        Now = 100000;
        Wall.Clear(kSky);
        EkranB.Clear(kSky);
        LayTerrain([h](int) { return h - 100; });
    }

    // The surface at column x is surface(x); a tank anywhere stands level
    // (tilt class 0), its sprite placed as the terrain's placement does.
    template <typename Surface>
    static void LayTerrain(Surface surface) {
        for (int x = Terrain.Lower(); x <= Terrain.Upper(); ++x) {
            TerrainColumn& c = Terrain[x];
            c.SurfaceY = surface(x);
            c.Tilt = c.MirrorTilt = 0;
            c.SpriteX = x - TiltTable[0].AnchorX;
            c.SpriteY = c.SurfaceY - TiltTable[0].AnchorY;
            c.Slope = x > Terrain.Lower() ? c.SurfaceY - Terrain[x - 1].SurfaceY : 0;
        }
    }

    static void PlaceTank(int k, int x, int shells = 3) {
        Tanks[k].X = x;
        Tanks[k].Kind = k >= 3 ? 1 : 0;
        Tanks[k].ShellsLoaded = shells;
    }

    // The turret pivot of the tank in slot k.
    static std::int32_t PivotX(int k) { return Terrain[Tanks[k].X].SpriteX + TiltTable[0].PivotX; }
    static std::int32_t PivotY(int k) { return Terrain[Tanks[k].X].SpriteY + TiltTable[0].PivotY; }
};
