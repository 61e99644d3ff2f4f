#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>

#include "battlefield/sky.h"
#include "core/numbers.h"
#include "game/mainwindow.h"
#include "game/playwindow.h"
#include "game/state.h"
#include "platform/clock.h"

namespace {

using platform::Colour;

constexpr Colour Blue(int green) { return static_cast<Colour>(256 * green + 65536 * 255); }

// Whole picture and play field alike, with the button row and border line of
// a game start.
void PrepareScene(int width, int height, std::uint64_t seed) {
    platform::SeedRandom(seed);
    Game = GameState{};
    Game.ScreenWidth = Game.FieldWidth = width;
    Game.ScreenHeight = Game.FieldHeight = height;
    const int button = width >= 1000 ? 30 : 25;
    Game.ButtonTop = height - 2 * button - 1;
    Game.BorderX = core::Nearest(width * (width < 1000 ? 0.85 : 0.8)) + static_cast<int>(seed % 50);
    FadePace = 0;
    EkranB.Resize(width, height);
}

Colour PixelAt(int x, int y) { return EkranB.GetPixel(x, y) & 0x00FFFFFFu; }

struct Size {
    int width, height;
};

TEST(Sky, BandsLoseOneGreenEachDownToPureBlue) {
    int reachedPureBlue = 0;
    for (const Size size : {Size{800, 600}, Size{1280, 720}, Size{1920, 1080}}) {
        for (std::uint64_t seed = 1; seed <= 12; ++seed) {
            SCOPED_TRACE(testing::Message() << size.width << "x" << size.height << " seed " << seed);
            PrepareScene(size.width, size.height, seed);
            DrawSky();
            const int topGreen = static_cast<int>((PixelAt(0, 0) >> 8) & 0xFF);
            ASSERT_EQ(PixelAt(0, 0), Blue(topGreen));
            ASSERT_GE(topGreen, 200);
            ASSERT_LE(topGreen, 254);
            // The pen is left as wide as a band: the height over 73..254 bands.
            const int band = EkranB.PenWidth();
            ASSERT_GE(band, size.height / 254);
            ASSERT_LE(band, size.height / 73);
            // Each band's line is centred on its row k × band and covers band rows.
            for (int y = 0; y < size.height; ++y) {
                const int k = (y + band / 2) / band;
                const Colour expected = Blue(std::max(0, topGreen - k));
                for (const int x : {0, size.width / 2, size.width - 1})
                    ASSERT_EQ(PixelAt(x, y), expected) << x << "," << y;
            }
            if (PixelAt(0, size.height - 1) == Blue(0)) ++reachedPureBlue;
        }
    }
    EXPECT_GT(reachedPureBlue, 0);
}

TEST(Sky, PictureLowerThanTheBandCountGetsOnePixelBands) {
    PrepareScene(100, 40, 3);
    DrawSky();
    EXPECT_EQ(EkranB.PenWidth(), 1);
    const int topGreen = static_cast<int>((PixelAt(0, 0) >> 8) & 0xFF);
    for (int y = 0; y < 40; ++y) ASSERT_EQ(PixelAt(99, y), Blue(topGreen - y)) << y;
}

// Every column shows sky, then the visible ridges from far to near, each in
// its layer's colour for its side of the border line. A visible ridge lies
// between its ceiling (10 %, 20 %, ... of H) and ButtonTop - 85, give or take
// one step of at most 16 px, or else it has moved towards that range since
// the column before.
TEST(Hills, RidgesStayBetweenTheirCeilingsAndTheLowLimit) {
    for (const Size size : {Size{800, 600}, Size{1280, 720}, Size{1920, 1080}}) {
        for (std::uint64_t seed = 1; seed <= 5; ++seed) {
            SCOPED_TRACE(testing::Message() << size.width << "x" << size.height << " seed " << seed);
            PrepareScene(size.width, size.height, seed);
            DrawSky();
            DrawHills();
            EXPECT_EQ(EkranB.PenWidth(), 1);
            const int low = Game.ButtonTop - 85;
            // Layer by colour, per side; ceilings per layer (index n = 5 far .. 1 near).
            std::map<Colour, int> mine, theirs;
            int ceiling[6] = {};
            int t = 0;
            for (int n = 5, a = 35; n >= 1; --n, a += 35) {
                mine[static_cast<Colour>(256 * (a + 25) + 65536 * (250 - a))] = n;
                theirs[static_cast<Colour>(256 * (a + 10) + 65536 * (235 - a))] = n;
                t = core::Nearest(0.1 * size.height + t);
                ceiling[n] = t;
            }
            int previous[6] = {-1, -1, -1, -1, -1, -1};
            for (int x = 0; x < size.width; ++x) {
                const auto& layers = x < Game.BorderX ? mine : theirs;
                int ridge[6] = {-1, -1, -1, -1, -1, -1};
                int nearest = 6;
                for (int y = 0; y < size.height; ++y) {
                    const Colour c = PixelAt(x, y);
                    const auto it = layers.find(c);
                    if (it == layers.end()) {
                        ASSERT_EQ(nearest, 6) << "not sky under the hills at " << x << "," << y;
                        ASSERT_EQ(c & 0xFF00FFu, Blue(0)) << x << "," << y;
                        continue;
                    }
                    if (it->second == nearest) continue;
                    ASSERT_LT(it->second, nearest) << "a far ridge over a near one at " << x << "," << y;
                    nearest = it->second;
                    ridge[nearest] = y;
                }
                ASSERT_EQ(nearest, 1) << "the near layer reaches the bottom at " << x;
                for (int n = 1; n <= 5; ++n) {
                    const int y = ridge[n];
                    if (y >= 0 && previous[n] >= 0) {
                        // Beyond a limit a ridge only turns back.
                        if (y < ceiling[n] - 16) {
                            ASSERT_GE(y, previous[n]) << n << " at " << x;
                        }
                        if (y > low + 16) {
                            ASSERT_LE(y, previous[n]) << n << " at " << x;
                        }
                    }
                    previous[n] = y;
                }
            }
        }
    }
}

}  // namespace
