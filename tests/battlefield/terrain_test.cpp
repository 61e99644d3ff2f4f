#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <set>

#include "battlefield/records.h"
#include "battlefield/sky.h"
#include "battlefield/terrain.h"
#include "core/numbers.h"
#include "game/gamecycle.h"
#include "game/mainwindow.h"
#include "game/playwindow.h"
#include "game/state.h"
#include "network/netstate.h"
#include "platform/clock.h"

namespace {

using platform::Colour;

struct Size {
    int width, height;
};
constexpr Size kSizes[] = {{800, 600}, {1280, 720}, {1920, 1080}};

constexpr Colour Rgb(int r, int g, int b) { return static_cast<Colour>(r + 256 * g + 65536 * b); }

Colour PixelAt(int x, int y) { return EkranB.GetPixel(x, y) & 0x00FFFFFFu; }

const RimPalette& PaletteOfSlope(int slope) {
    return slope < 0 ? RisePalette : slope > 0 ? FallPalette : FlatPalette;
}

int Surface(int x) { return Terrain[x].SurfaceY; }

// The play field as the game cycle prepares it for a game of single play.
void PrepareField(Size size, int landscape, std::uint64_t seed) {
    platform::SeedRandom(seed);
    Game = GameState{};
    Game.ScreenWidth = Game.FieldWidth = size.width;
    Game.ScreenHeight = Game.FieldHeight = size.height;
    const int button = size.width >= 1000 ? 30 : 25;
    Game.ButtonBottom = size.height - button - 1;
    Game.ButtonTop = Game.ButtonBottom - button;
    Game.BorderX = core::Nearest(size.width * (size.width < 1000 ? 0.85 : 0.8));
    const int shift = core::Nearest(platform::Rnd() * (size.width - Game.BorderX - 105));
    if (shift > 0) Game.BorderX += shift;
    Game.Landscape = landscape;
    NextGame = Game;
    Net = NetworkState{};
    FadePace = 0;
    Wb.Top = core::Nearest(size.height * 0.1);
    Terrain.Redim(-30, size.width + 30);
    EkranB.Resize(size.width, size.height);
    EkranB.SetPenWidth(1);  // as the hills leave it
    InitBattlefieldTables();
    InitTerrainPalettes();
}

// The surface a walk of single play leaves, and the records that follow from it.
void CheckSinglePlaySurface(int& minSlope, int& maxSlope) {
    const int w = Game.FieldWidth, h = Game.FieldHeight;
    const int low = Game.ButtonTop - 85;
    const int start = Surface(-30);
    EXPECT_GE(start, low - 0.1 * h);
    EXPECT_LE(start, low);
    for (int x = -30; x <= -11; ++x) ASSERT_EQ(Surface(x), start) << x;
    // The walk has no hard limit (a segment of slope 1 may wander), but it
    // turns back well within these margins.
    for (int x = -10; x <= w + 30; ++x) {
        ASSERT_GT(Surface(x), 0) << x;
        ASSERT_LT(Surface(x), h) << x;
        ASSERT_LE(Surface(x), low + 30) << x;
        ASSERT_GE(Surface(x), h / 2 - 30) << x;
    }
    for (int x = w + 10; x <= w + 30; ++x) ASSERT_EQ(Surface(x), Surface(w + 9)) << x;
    for (int x = -29; x <= w + 30; ++x) {
        const int slope = Terrain[x].Slope;
        ASSERT_EQ(slope, Surface(x) - Surface(x - 1)) << x;
        ASSERT_GE(slope, -3) << x;
        ASSERT_LE(slope, 3) << x;
        minSlope = std::min(minSlope, slope);
        maxSlope = std::max(maxSlope, slope);
    }
    int highest = h, lowest = 0;
    for (int x = -10; x <= w + 9; ++x) {
        highest = std::min(highest, Surface(x));
        lowest = std::max(lowest, Surface(x));
    }
    // The walk's first step is not kept in a column; it lies within 1 of the start.
    for (const GameState* state : {&Game, &NextGame}) {
        const int deepest = state->SurfaceMaxY;
        EXPECT_TRUE(deepest == lowest || (deepest > lowest && deepest >= start - 1 && deepest <= start))
            << deepest << " " << lowest << " " << start;
        EXPECT_EQ(state->SkyPanelHeight, highest - 25 - Wb.Top);
    }
}

void CheckPlacement() {
    const int w = Game.FieldWidth;
    for (int x = -10; x <= w + 10; ++x) {
        const TerrainColumn& c = Terrain[x];
        ASSERT_GE(c.Tilt, 0) << x;
        ASSERT_LE(c.Tilt, 8) << x;
        ASSERT_EQ(c.MirrorTilt, c.Tilt == 0 ? 0 : 9 - c.Tilt) << x;
        const TiltEntry& e = TiltTable[c.Tilt];
        ASSERT_EQ(c.SpriteX, x - e.AnchorX) << x;
        ASSERT_EQ(c.SpriteY, (Surface(x - e.SpanLeft) + Surface(x + e.SpanRight)) / 2 - e.AnchorY)
            << x;
        if (Terrain[x - 1].Tilt == Terrain[x + 1].Tilt) {
            ASSERT_EQ(c.Tilt, Terrain[x - 1].Tilt) << "lone class left at " << x;
        }
    }
}

// The surface's rim line is drawn in the colour of the column's slope; right
// of the border line no shading covers the row under it.
void CheckSurfaceRim() {
    for (int x = 0; x < Game.FieldWidth; ++x) {
        const Colour rim = PaletteOfSlope(Terrain[x].Slope)[0][0];
        ASSERT_EQ(PixelAt(x, Surface(x) - 2), rim) << x;
        if (x >= Game.BorderX) {
            ASSERT_EQ(PixelAt(x, Surface(x) - 1), rim) << x;
        }
    }
}

TEST(Terrain, SinglePlayKeepsItsInvariantsOverSizesLandscapesAndSeeds) {
    int minSlope = 0, maxSlope = 0;
    for (const Size size : kSizes) {
        for (int landscape = 1; landscape <= 10; ++landscape) {
            for (std::uint64_t seed = 1; seed <= 4; ++seed) {
                SCOPED_TRACE(testing::Message() << size.width << "x" << size.height << " L"
                                                << landscape << " seed " << seed);
                PrepareField(size, landscape, seed * 7919 + landscape);
                // Nothing may read a column outside -30..W + 30: the array throws.
                ASSERT_NO_THROW(GenerateTerrain());
                ASSERT_NO_THROW(BuildTankPlacement());
                CheckSinglePlaySurface(minSlope, maxSlope);
                CheckPlacement();
                CheckSurfaceRim();
                if (testing::Test::HasFatalFailure()) return;
            }
        }
    }
    // The smoothing of a walk that moves at most 3 px per column keeps the
    // slope within -3..3, and both ends are reached.
    EXPECT_EQ(minSlope, -3);
    EXPECT_EQ(maxSlope, 3);
}

TEST(Terrain, SegmentLengthsGrowWithTheLandscape) {
    platform::SeedRandom(99);
    struct Case {
        int landscape, shortest, longest, atLeast;
    };
    for (const Case c : {Case{1, 10, 19, 19}, Case{10, 10, 109, 105}}) {
        std::set<int> seen;
        for (int i = 0; i < 20000; ++i) seen.insert(TerrainSegmentLength(TerrainSegmentScale(c.landscape)));
        EXPECT_EQ(*seen.begin(), c.shortest) << c.landscape;
        EXPECT_LE(*seen.rbegin(), c.longest) << c.landscape;
        EXPECT_GE(*seen.rbegin(), c.atLeast) << c.landscape;
    }
}

// A network game on an 800 x 600 field: flat ground at y 300 with a pit 32 px
// deep over columns 231..240 whose right wall is a peak at 241, from which the
// ground falls 2 px a column to 260; then a ramp falling to y 360 over
// columns 301..360, flat to 420, a ramp rising back to 300 over 421..480,
// flat beyond. The battle zone is 121..680.
class NetworkTerrain : public testing::Test {
protected:
    static constexpr int kW = 800, kH = 600, kBorder = 680;

    static int Given(int x) {
        if (x <= 230) return 300;
        if (x <= 240) return 332;
        if (x <= 260) return 300 + 2 * (x - 241);
        if (x <= 300) return 300;
        if (x <= 360) return x;
        if (x <= 420) return 360;
        if (x <= 480) return 360 - (x - 420);
        return 300;
    }

    void SetUp() override {
        PrepareField({kW, kH}, 5, 3);
        Game.BorderX = kBorder;
        Game.PeerBorderX = kW - kBorder;
        Net.State = 16;
        Net.NetStartHeight = 300;
        for (int x = -30; x <= kW + 30; ++x) {
            Terrain[x].SurfaceY = x < -10 || x > kW + 9 ? 0 : Given(x);
            Terrain[x].Tilt = (x + 30) % 9;
            Terrain[x].MirrorTilt = 77;
        }
    }
};

TEST_F(NetworkTerrain, PaintsTheReceivedSurfaceWithUnsmoothedEdges) {
    ASSERT_NO_THROW(GenerateTerrain());
    for (int x = -30; x <= kW + 30; ++x) ASSERT_EQ(Surface(x), Given(x)) << x;
    const auto& rise = RisePalette;
    const auto& flat = FlatPalette;
    const auto& fall = FallPalette;
    // Flat ground in the zone: the edges lie a quarter, a half and three
    // quarters of the way down from the surface, each with its rim; the
    // shading fades down from each.
    const int x = 200;
    EXPECT_EQ(PixelAt(x, 298), flat[0][0]);
    for (int f = 1; f <= 10; ++f) EXPECT_EQ(PixelAt(x, 298 + f), rise[0][f]) << f;
    EXPECT_EQ(PixelAt(x, 375), flat[1][0]);
    for (int f = 1; f <= 5; ++f) EXPECT_EQ(PixelAt(x, 375 + f), flat[1][f]) << f;
    EXPECT_EQ(PixelAt(x, 450), flat[2][0]);
    for (int f = 1; f <= 3; ++f) EXPECT_EQ(PixelAt(x, 450 + f), flat[2][f]) << f;
    EXPECT_EQ(PixelAt(x, 525), flat[3][0]);
    EXPECT_EQ(PixelAt(x, 526), flat[3][0]);
    // Beside the pit the search for nearer ground ends at the first
    // neighbour that lies too far up or down: the peak keeps the distance
    // straight down, though the ground falling to its right is nearer.
    for (int f = 1; f <= 4; ++f) EXPECT_EQ(PixelAt(241, 298 + f), rise[0][f]) << f;
    // Once a row is too far from the surface, nothing deeper is shaded,
    // though the pit's wall would be near enough again further down.
    for (int f = 1; f <= 10; ++f) EXPECT_EQ(PixelAt(230, 298 + f), rise[0][f]) << f;
    for (int f = 11; f <= 31; ++f) EXPECT_EQ(PixelAt(230, 298 + f) >> 16, 45u) << f;
    // On a ramp the edges follow the surface exactly.
    EXPECT_EQ(PixelAt(340, 405), fall[1][0]);
    EXPECT_EQ(PixelAt(340, 470), fall[2][0]);
    EXPECT_EQ(PixelAt(340, 535), fall[3][0]);
    // On the ramps the distance runs across the slope, in the ramp's palette.
    struct Ramp {
        int x;
        const RimPalette& palette;
    };
    for (const Ramp r : {Ramp{330, fall}, Ramp{450, rise}}) {
        const int b1 = Given(r.x) - 2;
        EXPECT_EQ(PixelAt(r.x, b1), r.palette[0][0]) << r.x;
        const int distance[] = {1, 1, 2, 3, 4};
        for (int f = 1; f <= 5; ++f)
            EXPECT_EQ(PixelAt(r.x, b1 + f), r.palette[0][distance[f - 1]]) << r.x << " " << f;
    }
    // Outside the zone, on both sides: no shading, and a run in layer 1 that
    // fades from a light green down to the layer's colour.
    for (const int outside : {100, 700}) {
        EXPECT_EQ(PixelAt(outside, 299), flat[0][0]) << outside;
        int previous = 255;
        for (int y = 300; y < 375; ++y) {
            const Colour c = PixelAt(outside, y);
            const int red = static_cast<int>(c & 0xFF);
            ASSERT_EQ(c, Rgb(red, 160 - red, 45)) << outside << " " << y;
            ASSERT_LE(red, previous) << outside << " " << y;
            previous = red;
        }
        // The run covers 50 % to 75 % of the layer's 77 rows.
        EXPECT_GE(PixelAt(outside, 300) & 0xFF, 20u);
        EXPECT_GT(PixelAt(outside, 298 + 37) & 0xFF, 0u);
        EXPECT_EQ(PixelAt(outside, 298 + 59), Rgb(0, 160, 45));
        // In the bottom layer the strata span the whole width, and a run only
        // ever darkens them.
        for (int y = 530; y < kH; ++y) ASSERT_LE(PixelAt(outside, y), PixelAt(x, y)) << y;
    }
    // The strata of layer 1 start 8 px below the zone's deepest surface (360)
    // and reach 3 px below its deepest B2 (420): more than 50 rows, so the
    // last 60, red and green stepping on alternate rows.
    EXPECT_EQ(PixelAt(x, 367), Rgb(0, 160, 45));
    EXPECT_EQ(PixelAt(x, 368), Rgb(0, 159, 45));
    EXPECT_EQ(PixelAt(x, 369), Rgb(1, 159, 45));
    EXPECT_EQ(PixelAt(x, 374), Rgb(3, 156, 45));
}

TEST_F(NetworkTerrain, PlacementKeepsTheReceivedClasses) {
    GenerateTerrain();
    ASSERT_NO_THROW(BuildTankPlacement());
    for (int x = -10; x <= kW + 10; ++x) {
        const TerrainColumn& c = Terrain[x];
        ASSERT_EQ(c.Tilt, (x + 30) % 9) << x;
        ASSERT_EQ(c.MirrorTilt, 77) << x;
        const TiltEntry& e = TiltTable[c.Tilt];
        ASSERT_EQ(c.SpriteX, x - e.AnchorX) << x;
        ASSERT_EQ(c.SpriteY, (Surface(x - e.SpanLeft) + Surface(x + e.SpanRight)) / 2 - e.AnchorY)
            << x;
    }
}

TEST_F(NetworkTerrain, BrokenGroundIsPaintedOrRefusedWithoutHarm) {
    // A valley below the field's bottom: its layer edges cross and its runs
    // have no depth; the rest of the ground is still painted.
    for (int x = 50; x < 100; ++x) Terrain[x].SurfaceY = kH + 40;
    ASSERT_NO_THROW(GenerateTerrain());
    EXPECT_EQ(PixelAt(700, 298), FlatPalette[0][0]);
    // Ground millions of pixels away is refused before anything is painted.
    Terrain[10].SurfaceY = 1 << 30;
    EXPECT_THROW(GenerateTerrain(), core::ConversionError);
}

// Single play on a hand-made surface: the class follows the drop across the
// columns a tank of each class rests on, steepest first.
TEST(TankPlacement, ClassFollowsTheSlopeUnderTheTank) {
    struct Case {
        int rise, run;  // surface y grows by rise every run columns
        int tilt;
    };
    const Case cases[] = {
        {0, 1, 0}, {1, 4, 1}, {1, 2, 2}, {1, 1, 3}, {2, 1, 4},
        {-2, 1, 5}, {-1, 1, 6}, {-1, 2, 7}, {-1, 4, 8},
    };
    for (const Case c : cases) {
        PrepareField({800, 600}, 1, 1);
        for (int x = -30; x <= 830; ++x)
            Terrain[x].SurfaceY = 400 + static_cast<int>(std::floor(double(x) * c.rise / c.run));
        BuildTankPlacement();
        for (int x = -10; x <= 810; ++x) {
            ASSERT_EQ(Terrain[x].Tilt, c.tilt) << c.rise << "/" << c.run << " at " << x;
            ASSERT_EQ(Terrain[x].MirrorTilt, MirrorOf(c.tilt));
        }
    }
}

TEST(TankPlacement, LoneClassesAreSmoothedAwayPairsStay) {
    struct Case {
        int dents;  // columns from 400 on lying 2 px lower
        int firstOne, firstEight;  // where the classes 1 and 8 remain (0: nowhere)
    };
    for (const Case c : {Case{1, 0, 0}, Case{2, 389, 411}}) {
        PrepareField({800, 600}, 1, 1);
        for (int x = -30; x <= 830; ++x)
            Terrain[x].SurfaceY = x >= 400 && x < 400 + c.dents ? 302 : 300;
        BuildTankPlacement();
        for (int x = -10; x <= 810; ++x) {
            int expected = 0;
            if (c.firstOne != 0 && (x == c.firstOne || x == c.firstOne + 1)) expected = 1;
            if (c.firstEight != 0 && (x == c.firstEight || x == c.firstEight + 1)) expected = 8;
            ASSERT_EQ(Terrain[x].Tilt, expected) << c.dents << " dents, column " << x;
        }
    }
}

// With a cross-fade running, each builder moves it on: the hills once per
// layer, the terrain after the columns, after each layer and after every 101
// shaded columns, the placement once; the sky only shows the step reached.
TEST(SceneBuild, EachBuilderMovesTheFadeOn) {
    PrepareField({1280, 720}, 4, 5);
    Game.BorderX = 1111;
    platform::SetManualClock(50000);
    FadeDeadline = 1 << 30;
    FadePace = 20;
    FadeStep = 7;
    DrawSky();
    EXPECT_EQ(FadeStep, 7);
    DrawHills();
    EXPECT_EQ(FadeStep, 12);
    GenerateTerrain();
    EXPECT_EQ(FadeStep, 12 + 1 + 4 + 1111 / 101);
    BuildTankPlacement();
    EXPECT_EQ(FadeStep, 12 + 1 + 4 + 1111 / 101 + 1);
    EXPECT_EQ(FadePace, 20);
    FadePace = 0;
    FadeDeadline = 0;
    platform::ClearManualClock();
}

}  // namespace
