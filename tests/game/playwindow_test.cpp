/*
 * Checks two start-up calculations against tables of worked cases: the sizes and speeds derived
 * from the field's width and height, and the slowness, fade and mute settings derived from the
 * platform class and load time. Both functions return their results through globals, so each row
 * sets the inputs, makes one call and reads the globals back.
 */
#include <gtest/gtest.h>

#include "game/mainwindow.h"
#include "game/playwindow.h"
#include "game/state.h"

namespace {

TEST(PlayWindow, ScaleFollowsTheFieldWidth) {
    struct Case {
        std::int32_t width, height;
        float widthScale, minSpeed, speedRange;
        std::int32_t scaledSecond, half, tenth, glowSpan;
    };
    // Scale is width / 800: 1366 gives 1.7075, so the second shrinks to 1000 / 1.7075 = 585.65,
    // rounded to 586. The tenth is cut to 136, and the glow span is 2 × 136 + 20 = 292.
    const Case cases[] = {
        {800, 600, 1.0f, 10.0f, 115.0f, 1000, 400, 80, 180},
        {1600, 900, 2.0f, 20.0f, 230.0f, 500, 800, 160, 340},
        {1366, 768, 1.7075f, 17.075f, 196.3625f, 586, 683, 136, 292},
    };
    for (const Case& c : cases) {
        NextGame = GameState{};
        NextGame.FieldWidth = c.width;
        NextGame.FieldHeight = c.height;
        ComputeScale();
        EXPECT_FLOAT_EQ(WidthScale, c.widthScale);
        EXPECT_FLOAT_EQ(MinShellSpeed, c.minSpeed);
        EXPECT_NEAR(ShellSpeedRange, c.speedRange, 1e-3);
        EXPECT_EQ(ScaledSecond, c.scaledSecond);
        EXPECT_EQ(NextGame.HalfWidth, c.half);
        EXPECT_EQ(NextGame.HalfHeight, c.height / 2);
        EXPECT_EQ(NextGame.TenthWidth, c.tenth);
        EXPECT_EQ(NextGame.FifthWidth, 2 * c.tenth);
        EXPECT_EQ(NextGame.GlowSpan, c.glowSpan);
        EXPECT_EQ(NextGame.GlowLimitX, c.width - c.glowSpan);
        EXPECT_FLOAT_EQ(NextGame.HalfInverseWidth, 0.5f / c.width);
    }
    // No field, no change.
    NextGame.FieldWidth = 0;
    // The expected 683 is left from the last row, 1366 / 2, so reordering the cases changes it.
    ComputeScale();
    EXPECT_EQ(NextGame.HalfWidth, 683);
}

TEST(PlayWindow, StartupSpeedTestDecidesSlowModeFadesAndSound) {
    struct Case {
        std::int32_t osClass, elapsed;
        std::int32_t slow, fadePace, fadeSteps, muted;
    };
    // The slow value is 1024 minus the elapsed time, so 1025 gives -1; class 3 stays at 0 even
    // after 3000 ms.
    const Case cases[] = {
        {3, 500, 524, 20, 250, 0},
        {3, 3000, 0, 20, 250, 0},      // a current desktop is never slow
        {2, 1024, 0, 20, 0, 0},        // exactly 1024 ms is not slow
        {2, 1025, -1, 0, 0, 1},
        {1, 100, 924, 0, 0, 1},        // old platforms: always muted, no fades
        {0, 2024, -1000, 0, 0, 1},
    };
    for (const Case& c : cases) {
        OsClass = c.osClass;
        LoadTime = 10000;
        // Cleared so that no row passes on values left by the row before.
        SlowComputer = FadePace = FadeSteps = SoundMuted = MusicMuted = 0;
        RunStartupSpeedTest(LoadTime + c.elapsed);
        SCOPED_TRACE(testing::Message() << "class " << c.osClass << ", " << c.elapsed << " ms");
        EXPECT_EQ(SlowComputer, c.slow);
        EXPECT_EQ(FadePace, c.fadePace);
        EXPECT_EQ(FadeSteps, c.fadeSteps);
        EXPECT_EQ(SoundMuted, c.muted);
        EXPECT_EQ(MusicMuted, c.muted);
    }
}

}  // namespace
