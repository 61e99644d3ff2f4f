/*
 * Tests the status band: the texts of its clocks and percentages, the figures worked out from the
 * shot counts, and where and when it is redrawn. The counts go into Game, CurrentBandFigures turns
 * them into texts, and DrawStatusBand paints them on EkranB. Its argument is 0 for a full redraw
 * and 1 for a quick one that leaves the clocks alone. The drawing tests compare EkranB with Wall
 * or with an earlier copy of itself, so both begin alike. A last test paints the gradient square
 * and needs no game.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/settings.h"
#include "displays/counters.h"
#include "displays/statusband.h"
#include "game/gamecycle.h"
#include "game/mainloop.h"
#include "game/mainwindow.h"
#include "game/pictures.h"
#include "game/playwindow.h"
#include "game/state.h"
#include "platform/clock.h"
#include "tests/fonts/pinned.h"
#include "tests/support/headless_field.h"

namespace {

std::string Narrow(const std::u16string& s) { return std::string(s.begin(), s.end()); }

// A started Defense Tanks game on a 1280 × 720 field, with its layout lines.
class Band : public ::testing::Test {
protected:
    void SetUp() override {
        AutoPlayTimer = TimerPair{};
        LoadPictures();
        SetUpHeadlessField(1280, 720, 31);
        Settings.GameType = 1;
        Game.StartMode = 0;
        StartGame();
        UserNumberSigns = NumberSigns{};
        if (Game.StatColumnStep == 0) {
            // The statistics slots as the bottom panel lays them out.
            const std::int32_t b = ButtonSize, xe = Game.PanelStartX + 9 * b;
            // PanelStartX still holds the first button's x when xe is taken from it, and is
            // overwritten only afterwards. With buttons of 30 from x 15 and BorderX 1024, xe is
            // 285, the step (1024 - 285 - 130) / 7 = 87, the first slot 285 + 57 / 2 = 313 and the
            // mood icon 313 + 5 · 87 = 748.
            Game.StatColumnStep = (Game.BorderX - xe - (b == 30 ? 130 : 133)) / 7;
            Game.PanelStartX = xe + (Game.StatColumnStep - b) / 2;
            Game.MoodIconX = Game.PanelStartX + 5 * Game.StatColumnStep;
        }
        // With the screen equal to the wall, any later difference comes from what the test itself
        // draws.
        EkranB = Wall;
    }
    void TearDown() override { platform::ClearManualClock(); }

    static void Count(int shots, int destroyed, int lost, int enemyShots) {
        Game.MyShots = shots;
        Game.EnemiesDestroyed = destroyed;
        Game.MyTanksLost = lost;
        Game.EnemyShots = enemyShots;
    }
    // The band: from the first statistics slot to the right edge, from the
    // highest line of the rising efficiency to the foot of the game clock.
    static bool InBand(int x, int y) {
        // The mood icon stands in the sixth slot, so going back five steps gives the first one:
        // 748 - 5 · 87 = 313.
        return x >= Game.MoodIconX - 5 * Game.StatColumnStep && y >= Game.StatusBandTop &&
               y < Game.ButtonTop + Game.StatusBandHeight;
    }
    // Counts the pixels of the w × h rectangle at (x, y) whose colour differs between the earlier
    // copy and the screen as it is now.
    static int Changed(const platform::Surface& before, int x, int y, int w, int h) {
        int n = 0;
        for (int j = y; j < y + h; ++j)
            for (int i = x; i < x + w; ++i)
                if ((before.GetPixel(i, j) ^ EkranB.GetPixel(i, j)) & 0xFFFFFF) ++n;
        return n;
    }
};

TEST(BandFormats, ClocksAndPercentages) {
    const struct {
        // Hours and days appear only once they are reached, and parts of a second are dropped, so
        // 3599999 ms is still 59:59. The days are not padded: 90061000 ms is one day, one hour,
        // one minute and one second.
        std::int32_t ms;
        const char* text;
    } clocks[] = {
        {0, "00"},           {42000, "42"},           {59999, "59"},
        {60000, "01:00"},    {307000, "05:07"},       {3599999, "59:59"},
        {3600000, "01:00:00"}, {86399999, "23:59:59"}, {86400000, "1:00:00:00"},
        {90061000, "1:01:01:01"}, {950400000, "11:00:00:00"},
    };
    for (const auto& c : clocks) EXPECT_EQ(Narrow(ClockText(c.ms)), c.text) << c.ms;

    // Hundredths, halves to even: 0.125 % is 0.12, 0.375 % is 0.38.
    const struct {
        std::int32_t part, whole;
        const char* text;
    } shares[] = {
        {2, 3, "66.67%"}, {1, 3, "33.33%"}, {1, 2, "50.00%"}, {1, 800, "0.12%"},
        {3, 800, "0.38%"}, {5, 1600, "0.31%"}, {7, 1600, "0.44%"}, {0, 7, "0.00%"},
    };
    UserNumberSigns = NumberSigns{};
    for (const auto& s : shares) EXPECT_EQ(Narrow(PercentText(PercentOf(s.part, s.whole))), s.text);
    // The value itself is rounded to hundredths, not just its text: 66.67 and not 66.6667.
    EXPECT_FLOAT_EQ(PercentOf(2, 3).value, 66.67f);
    UserNumberSigns = {u".", u","};
    EXPECT_EQ(Narrow(PercentText(PercentOf(2, 3))), "66,67%");
    // The number signs are global, so the default ones are put back for the tests that follow.
    UserNumberSigns = NumberSigns{};
}

TEST_F(Band, FiguresFromTheCountedShotsAndHits) {
    const struct {
        // Marksmanship is destroyed / shots, enemy efficiency lost / enemy shots, and overall
        // destroyed / (destroyed + lost): 5 destroyed and 1 lost give 5 / 6 = 83.33%. With nothing
        // to divide by, the texts are 100%, 0% and 100%. A full share is written without decimals,
        // but a real share of zero, 0 of 7, is 0.00%.
        int shots, destroyed, lost, enemyShots;
        const char *marks, *enemy, *overall;
        float percent;
    } cases[] = {
        {0, 0, 0, 0, "100%", "0%", "100%", 100.0f},          // nothing fired yet
        {3, 2, 0, 0, "66.67%", "0%", "100%", 100.0f},        // no loss: 100 % overall
        {5, 5, 1, 4, "100%", "25.00%", "83.33%", 83.33f},    // every shot a hit
        {4, 1, 3, 3, "25.00%", "100%", "25.00%", 25.0f},     // every enemy shot a hit
        {7, 0, 2, 9, "0.00%", "22.22%", "0.00%", 0.0f},
    };
    for (const auto& c : cases) {
        Count(c.shots, c.destroyed, c.lost, c.enemyShots);
        const BandFigures f = CurrentBandFigures();
        EXPECT_EQ(Narrow(f.marksmanship), c.marks) << c.shots << " shots";
        EXPECT_EQ(Narrow(f.enemyEfficiency), c.enemy) << c.enemyShots << " enemy shots";
        EXPECT_EQ(Narrow(f.overall), c.overall);
        EXPECT_FLOAT_EQ(f.overallPercent, c.percent);
    }
    Count(123456, 7, 0, 0);
    EXPECT_EQ(Narrow(CurrentBandFigures().myShots), "123456");  // no grouping
}

TEST_F(Band, RedrawsWriteOnlyIntoTheBand) {
    Count(9, 4, 1, 6);
    for (const int slow : {-1, 0}) {
        SCOPED_TRACE(slow < 0 ? "plain" : "textured");
        SlowComputer = slow;
        // 3,700,000 ms is 1:01:40, so the session clock already has its hours.
        Now = SessionStart + 3'700'000;  // past an hour: the shadow row swings
        EkranB = Wall;
        DrawStatusBand(0);
        EXPECT_EQ(StatusRefreshTime, Now);
        EXPECT_EQ(FrameDirty, 1);
        int inside = 0;
        for (int y = 0; y < Wall.Height(); ++y)
            for (int x = 0; x < Wall.Width(); ++x) {
                const bool changed = (Wall.GetPixel(x, y) ^ EkranB.GetPixel(x, y)) & 0xFFFFFF;
                if (!changed) continue;
                // Stops at the first stray pixel, as one misplaced drawing would otherwise report
                // thousands.
                ASSERT_TRUE(InBand(x, y)) << "drawn at " << x << ", " << y;
                ++inside;
            }
        EXPECT_GT(inside, 500);
        // The clocks, the statistics and the efficiency all show.
        EXPECT_GT(Changed(Wall, Game.BorderX, Game.ButtonTop, 111, Game.StatusBandHeight), 50);
        EXPECT_GT(Changed(Wall, Game.PanelStartX + 9, Game.ButtonTop + 18, 6 * Game.StatColumnStep, 18), 100);
    }
}

TEST_F(Band, QuickRedrawLeavesTheClocks) {
    SlowComputer = 0;
    Now = SessionStart + 5000;
    DrawStatusBand(0);
    const std::int32_t refreshed = StatusRefreshTime;
    const platform::Surface before = EkranB;
    Now += 61'000;  // every clock reads differently now
    // One shot and one hit change the figures as well, so the statistics must be redrawn while the
    // clocks stay.
    Count(1, 1, 0, 0);
    DrawStatusBand(1);
    EXPECT_EQ(StatusRefreshTime, refreshed);
    EXPECT_EQ(Changed(before, Game.BorderX, Game.ButtonTop, 111, Game.StatusBandHeight), 0);
    EXPECT_GT(Changed(before, Game.PanelStartX + 9, Game.ButtonTop + 18, 6 * Game.StatColumnStep, 18), 0);
}

TEST_F(Band, MoodFaceSwapsOnceAsTheEfficiencyCrossesHalf) {
    const int x = Game.MoodIconX, y = Game.ButtonTop;
    // The face cell as drawn over the panel: the mask, then the face.
    const auto face = [&](int cellX) {
        // Works on a copy of the screen. Where the mask is black, And clears the pixels and Paint
        // then sets the face; elsewhere the background stays. It has to be called before
        // DrawStatusBand, so that the expected picture rests on the same background.
        platform::Surface s = EkranB;
        s.Blit(x, y, 17, 17, bmpSunce, 177, 2, platform::RasterOp::And);
        s.Blit(x, y, 17, 17, bmpSunce, cellX, 23, platform::RasterOp::Paint);
        return s;
    };
    SlowComputer = 0;
    // The face depends on the previous efficiency too: going from 60 to 2 / (2 + 3) = 40 % crosses
    // the half and brings the angry face.
    Game.LastEfficiency = 60.0f;
    Count(5, 2, 3, 5);  // 40 %
    const platform::Surface angry = face(198);
    DrawStatusBand(1);
    EXPECT_EQ(Changed(angry, x, y, 17, 17), 0);
    EXPECT_FLOAT_EQ(Game.LastEfficiency, 40.0f);

    // Paints the face over with a plain colour, so that even redrawing the same face would show up
    // as a change.
    EkranB.FillRect(x, y, 17, 17, 0x123456);
    const platform::Surface marked = EkranB;
    Count(5, 1, 3, 5);  // 25 %: still below, nothing swaps
    DrawStatusBand(1);
    EXPECT_EQ(Changed(marked, x, y, 17, 17), 0);

    Count(5, 3, 1, 5);  // 75 %: the sad face again
    // Built over the painted square, so the corners outside the round mask are expected to keep
    // that colour.
    const platform::Surface sad = face(177);
    DrawStatusBand(1);
    EXPECT_EQ(Changed(sad, x, y, 17, 17), 0);

    SlowComputer = -1;  // plain: the face never changes
    // 0 / (0 + 3) falls from 75 % across the half, which would swap the face in textured mode;
    // here only LastEfficiency follows.
    Count(5, 0, 3, 5);
    const platform::Surface plain = EkranB;
    DrawStatusBand(1);
    EXPECT_EQ(Changed(plain, x, y, 17, 17), 0);
    EXPECT_FLOAT_EQ(Game.LastEfficiency, 0.0f);
}

TEST(GradientSquare, NineColoursFanRoundTheWhiteCentre) {
    PaintGradientSquare();
    ASSERT_EQ(Grad.Width(), 512);
    ASSERT_EQ(Grad.Height(), 512);
    const struct {
        int x, y;
        // Red is the low byte of a colour, so 0x0000FF is red and 0xFF0000 blue. The far corners
        // are read at 511, the last pixel of the 512, and must have their full colour there.
        platform::Colour colour;
    } points[] = {{0, 0, 0x0000FF}, {256, 0, 0xFF00FF}, {511, 0, 0xFF0000},
                  {0, 256, 0x00FFFF}, {256, 256, 0xFFFFFF}, {0, 511, 0x00FF00}};
    for (const auto& p : points) EXPECT_EQ(Grad.GetPixel(p.x, p.y) & 0xFFFFFF, p.colour) << p.x << ", " << p.y;
    // Halfway between red and white on the diagonal of triangle (0, 1, 4).
    const platform::Colour mid = Grad.GetPixel(128, 128);
    // Red is 255 at both ends of the diagonal and stays so, while green climbs from 0 to 255 and
    // is about 127 at the middle; the tolerance of 2 leaves room for rounding.
    EXPECT_EQ(mid & 0xFF, 0xFFu);
    EXPECT_NEAR(static_cast<int>((mid >> 8) & 0xFF), 127, 2);
}

}  // namespace
