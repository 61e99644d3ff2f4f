#include <gtest/gtest.h>

#include "battlefield/sun.h"
#include "core/numbers.h"
#include "game/gamecycle.h"
#include "tests/battlefield/battle_fixture.h"

namespace {

class Sun : public Battle {
protected:
    void SetUp() override {
        Battle::SetUp();
        InitSunRays();
    }
};

TEST_F(Sun, ZorizudErodSunSetsExactlyWhenTheTimeIsUp) {
    // 845 px: the disc's right edge goes from 45 to 845 in 800 steps.
    Field(845, 600);
    InitSunRays();
    Game.GameType = 0;
    Game.TimeOrTanks = 1;
    Game.Phase = PhasePlaying;
    Game.StartTime = 100000;
    MsPerPixel = static_cast<float>(1 * 60000.0 / (845 - 45));
    SunStepTimer = {74, 0};
    ResetSun();
    int steps = 0;
    while (SunRightX < 845 && steps < 10000) {
        AdvanceSun();
        ++steps;
    }
    EXPECT_EQ(steps, 800);
    EXPECT_EQ(Game.Phase, PhasePlaying);
    // The loop's due rule puts the last step at the end of the minute.
    EXPECT_EQ(core::Nearest(Game.StartTime + 800 * static_cast<double>(MsPerPixel)), 160000);
    AdvanceSun();  // at the edge: sunset
    EXPECT_EQ(Game.Phase, PhaseDecided);
    EXPECT_EQ(SunStepTimer.Period, 0);
    EXPECT_EQ(ReinforcementTimer.Period, 1000);
    EXPECT_EQ(CounterattackTimer.Period, 384);
    EXPECT_EQ(SunMood, 1);
    const std::int32_t x = SunX;
    AdvanceSun();  // once decided, the sun stays
    EXPECT_EQ(SunX, x);
}

TEST_F(Sun, InTheOtherTypesTheSunStartsAgain) {
    Game.GameType = 2;
    ResetSun();
    while (SunRightX < Game.FieldWidth) AdvanceSun();
    AdvanceSun();
    EXPECT_EQ(SunX, 0);
    EXPECT_EQ(Game.Phase, PhasePlaying);
}

TEST_F(Sun, RaysNeverGoBeyondTheirCellsAndPairsMoveTogether) {
    for (int run = 0; run < 300; ++run) {
        ResetSun();
        for (int flicker = 0; flicker < 40; ++flicker) {
            FlickerSunRays();
            for (int ray : {1, 3, 5, 7}) {
                const SunRay& a = SunRays[ray];
                const SunRay& b = SunRays[ray + 1];
                EXPECT_EQ(a.Length, b.Length);
                EXPECT_EQ(a.Target, b.Target);
                // The shortened side never becomes negative.
                const std::int32_t side = ray == 1 ? a.Height : a.Width;
                ASSERT_LE(a.Target, side) << "ray " << ray;
                ASSERT_GE(a.Length, 0);
                ASSERT_LE(a.Length, side);
            }
        }
    }
}

TEST_F(Sun, HappySpellSmilesInItsLastFourFrames) {
    // The mouth strip of the sheet: a row of non-black pixels to find.
    bmpSunce.Resize(200, 63);
    bmpSunce.FillRect(32, 7, 16, 5, 0x00FFFF);
    SunMood = 50;
    int smiles = 0;
    for (int frame = 0; frame < 50; ++frame) {
        const std::int32_t mood = SunMood;
        PbS.Clear();
        Wall.Clear();
        DrawSun();
        const bool smile = (PbS.GetPixel(30, 31) & 0xFFFFFF) == 0x00FFFF;
        EXPECT_EQ(smile, mood <= 4) << "mood " << mood;
        smiles += smile;
    }
    EXPECT_EQ(smiles, 4);
    EXPECT_EQ(SunMood, 0);
}

TEST_F(Sun, NearTheRightEdgeOnlyTheFieldIsCopied) {
    Game.FieldWidth = 800;
    SunX = 780;  // 20 px of the sun's 70 are on the field
    SunY = 21;
    EkranB.Clear(0x123456);
    Wall.Clear(0x654321);
    DrawSun();
    EXPECT_EQ(EkranB.GetPixel(779, 30) & 0xFFFFFF, 0x123456u);  // left of the sun: untouched
    EXPECT_EQ(EkranB.GetPixel(790, 30) & 0xFFFFFF, 0x654321u);  // the sun's background
}

}  // namespace
