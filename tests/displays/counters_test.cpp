/*
 * Tests the two on-screen counters, from the game's globals to the text and on to the pixels. The
 * update functions write a counter's text and mark it for drawing; the draw functions then put it
 * on EkranB, measure its ink and clear the marks. Game type 0 shows the points in the big counter,
 * while types 1 and 2 show the time there and send the points to the small one. A test therefore
 * starts a game of the wanted type first, then sets the globals, then updates and draws.
 */
#include <gtest/gtest.h>

#include <string>

#include "battlefield/sun.h"
#include "core/settings.h"
#include "displays/counters.h"
#include "game/gamecycle.h"
#include "game/mainloop.h"
#include "game/mainwindow.h"
#include "game/playwindow.h"
#include "game/state.h"
#include "network/netstate.h"
#include "platform/clock.h"
#include "tests/fonts/pinned.h"
#include "tests/support/headless_field.h"

namespace {

// Cuts each UTF-16 unit down to one char, which is enough for the ASCII digits and signs compared
// here.
std::string Narrow(const std::u16string& s) { return std::string(s.begin(), s.end()); }

class Counters : public ::testing::Test {
protected:
    void SetUp() override {
        AutoPlayTimer = TimerPair{};
        SetUpHeadlessField(1280, 720, 11);
    }
    // The clock and the network state are globals, so values left in them would reach the next
    // test.
    void TearDown() override {
        platform::ClearManualClock();
        Net = NetworkState{};
    }
    // A new game of the type, with the comma and point of an English locale.
    static void Start(int type) {
        Settings.GameType = type;
        Game.StartMode = 0;
        StartGame();
        UserNumberSigns = NumberSigns{};
        Game.StatColumnStep = 40;  // enough layout for the band's redraws
    }
    // Tells whether EkranB equals the earlier copy everywhere but in the counter's box, whose
    // right and bottom edges are exclusive. The mask compares only the 24 colour bits.
    static bool SameOutside(const platform::Surface& before, const TextImage& t) {
        for (int y = 0; y < EkranB.Height(); ++y)
            for (int x = 0; x < EkranB.Width(); ++x) {
                const bool inBox = x >= t.OffsetX && x < t.OffsetX + t.Width && y >= t.Top && y < t.Top + t.Height;
                if (!inBox && ((before.GetPixel(x, y) ^ EkranB.GetPixel(x, y)) & 0xFFFFFF)) return false;
            }
        return true;
    }
};

TEST_F(Counters, PointsTextGoesToTheCounterOfTheGameType) {
    const struct {
        // A null big text means that the big counter must keep what it showed before the update.
        // With a network state set, Points is not what is shown: it is 0 in both such rows. The
        // peer's final points appear with their sign turned, 500 as -500.
        int type, lost, netState, finalState, peerPoints;
        std::int32_t points;
        const char *big, *small;
    } cases[] = {
        {0, 0, 0, 0, 0, 1234, "1,234!", ""},
        {0, 1, 0, 0, 0, 1234, "1,234", ""},             // a lost tank takes the "!"
        {1, 0, 0, 0, 0, -1234567, nullptr, "-1,234,567!"},
        {2, 0, 0, 0, 0, 999, nullptr, "999!"},          // set, though never drawn
        {0, 1, 16, 0, 0, 0, "194", ""},                  // network: from the counts
        {0, 1, 16, 1, 500, 0, "-500", ""},               // the peer's final points
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.type) + " " + std::to_string(c.points));
        Start(c.type);
        const std::string bigBefore = Narrow(BigCounter.Text);
        Game.MyTanksLost = c.lost;
        Game.EnemiesDestroyed = 3;
        Game.MyShots = 10;
        Game.EnemyShots = 4;
        Net.State = c.netState;
        Net.FinalState = c.finalState;
        Net.PeerPoints = c.peerPoints;
        Points = c.points;
        // Any value but 0 would do here; it lets the check below see that the update made the
        // redraw due at once, and only the counter of this game type is checked.
        BigCounterRedrawDue = SmallCounterRedrawDue = 5000;
        UpdatePointsCounter();
        // Reset before the next row, whose Start would otherwise run with this row's network
        // state.
        Net = NetworkState{};
        const TextImage& shown = c.type == 0 ? BigCounter : SmallCounter;
        EXPECT_EQ(Narrow(BigCounter.Text), c.big ? c.big : bigBefore);
        EXPECT_EQ(Narrow(SmallCounter.Text), c.small);
        // The length is stored apart from the string, so the two must be kept equal.
        EXPECT_EQ(shown.TextLength, static_cast<std::int32_t>(shown.Text.size()));
        EXPECT_EQ(shown.Dirty, 1);
        EXPECT_EQ(shown.TextChanged, 1);
        EXPECT_EQ(c.type == 0 ? BigCounterRedrawDue : SmallCounterRedrawDue, 0);
    }
}

TEST_F(Counters, TimeTextInSecondsWhilePlayingThenWithMilliseconds) {
    const struct {
        // Phase 0 gives whole seconds, 83412 ms as "83", and phase 1 adds the milliseconds. A
        // final time from the network replaces the played time, which is 0 in those rows. In type
        // 2 it counts as negative unless there was a breakthrough. At -500 ms the text is "0!",
        // yet the result keeps the exact value.
        int type, phase, lost, finalTime, breakthrough;
        std::int32_t played;  // ClockTick − StartTime
        const char* text;
        std::int32_t result;
    } cases[] = {
        {1, 0, 0, 0, 0, 83412, "83!", 83412},
        {1, 1, 0, 0, 0, 83412, "83.412!", 83412},
        {2, 1, 1, 0, 0, 1234567, "1,234.567", 1234567},
        {2, 1, 0, 83412, 0, 0, "-83.412!", -83412},     // a lost network Attack game
        {2, 1, 0, 83412, 1, 0, "83.412!", 83412},       // a breakthrough
        {1, 1, 0, 83412, 0, 0, "83.412!", 83412},
        {1, 0, 0, 0, 0, -500, "0!", -500},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Start(c.type);
        Game.Phase = c.phase;
        Game.MyTanksLost = c.lost;
        Net.FinalTime = c.finalTime;
        Net.Breakthrough = c.breakthrough;
        ClockTick = Game.StartTime + c.played;
        // Zeroed so that finding Now in it afterwards proves a redraw in this very call.
        StatusRefreshTime = 0;
        UpdateTimeCounter();
        EXPECT_EQ(Narrow(BigCounter.Text), c.text);
        EXPECT_EQ(ResultTime, c.result);
        EXPECT_EQ(StatusRefreshTime, Now);  // the band was redrawn
        Net = NetworkState{};
    }
    UserNumberSigns = {u".", u","};
    // The last row left phase 0, which would drop the milliseconds from the text.
    Game.Phase = PhaseDecided;
    ClockTick = Game.StartTime + 1234567;
    UpdateTimeCounter();
    EXPECT_EQ(Narrow(BigCounter.Text), "1.234,567!");
}

TEST_F(Counters, DrawingMeasuresTheInkAndTouchesOnlyTheBox) {
    Start(1);
    const TextImage& big = BigCounter;
    EXPECT_EQ(big.OffsetX, 12);
    EXPECT_EQ(big.Top, 88);
    EXPECT_EQ(SmallCounter.Top, 88 + big.Height);
    EXPECT_EQ(big.InkRight, 12);  // nothing measured yet
    EXPECT_EQ(big.MaxInkWidth, big.Width - 1);
    // The three sun positions depend on each other and are set together. At 1000 the sun is clear
    // of the text, which then keeps its magenta face.
    SunX = 1000;  // the sun right of the counters
    SunXPlus35 = SunX + 35;
    SunRightX = SunX + 45;
    const struct {
        int slow;
        const char* text;
        std::int32_t inkRight;  // from the box: the sample text measures Width − 66
    } cases[] = {
        {0, "5,297,104.836", big.Width - 18},                      // the sample: its ink
        {-1, "5,297,104.836", big.Width - 18},                     // measured in plain mode too
        {0, "5,297,104,836,297,104.836", big.MaxInkWidth},         // capped by the box
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        SlowComputer = c.slow;
        // Starting again from the bare wall keeps the previous row's text out of the comparison.
        EkranB = Wall;
        Points = 0;
        Game.MyTanksLost = 0;
        ClockTick = Game.StartTime;
        UpdateTimeCounter();  // a text, then the sample put in its place
        BigCounter.Text = std::u16string(c.text, c.text + std::char_traits<char>::length(c.text)) + u"!";
        // The stored length does not follow the string by itself, so it is set along with the
        // replaced text.
        BigCounter.TextLength = static_cast<std::int32_t>(BigCounter.Text.size());
        const platform::Surface before = EkranB;
        FrameDirty = 0;
        DrawBigCounter();
        EXPECT_EQ(big.InkRight, c.inkRight);
        EXPECT_EQ(big.InkWidth, c.inkRight);
        EXPECT_EQ(big.InkHeight, big.Height - 1);
        EXPECT_EQ(big.InkBottom, big.Top + big.Height - 1);
        EXPECT_EQ(big.Dirty, 0);
        EXPECT_EQ(big.TextChanged, 0);
        EXPECT_EQ(FrameDirty, 1);
        EXPECT_TRUE(SameOutside(before, big));
        // The magenta face is there, and a shell's trail is wiped to it.
        int face = 0;
        for (int y = big.Top; y < big.Top + big.Height; ++y)
            for (int x = big.OffsetX; x < big.OffsetX + big.Width; ++x) {
                if ((EkranB.GetPixel(x, y) & 0xFFFFFF) == 0xFF00FF) ++face;
                // pb48d must hold the box exactly as it was drawn, pixel for pixel from the box's
                // own corner.
                ASSERT_EQ(pb48d.GetPixel(x - big.OffsetX, y - big.Top), EkranB.GetPixel(x, y) & 0xFFFFFF);
            }
        EXPECT_GT(face, 100);
    }

    // Plain mode: the small counter keeps the width it last measured.
    SlowComputer = 0;
    Points = 5;
    UpdatePointsCounter();
    DrawSmallCounter();
    const std::int32_t measured = SmallCounter.InkRight;
    EXPECT_GT(measured, 12);
    SlowComputer = -1;
    // Nine digits are much wider than the single 5 drawn before, so an unchanged InkRight shows
    // that no new measuring took place.
    Points = 123456789;
    UpdatePointsCounter();
    DrawSmallCounter();
    EXPECT_EQ(SmallCounter.InkRight, measured);
}

TEST_F(Counters, AnEmptyCounterIsNotDrawnAtAll) {
    Start(0);
    ASSERT_EQ(BigCounter.TextLength, 0);  // Zorizud Erod: no points yet
    EkranB.Clear(0x010203);
    const platform::Surface before = EkranB;
    // Marked dirty so that the missing text is what keeps the counter from being drawn.
    BigCounter.Dirty = 1;
    DrawBigCounter();
    // Every seventh pixel both ways is compared, a sample of the whole surface.
    for (int y = 0; y < EkranB.Height(); y += 7)
        for (int x = 0; x < EkranB.Width(); x += 7) ASSERT_EQ(EkranB.GetPixel(x, y), before.GetPixel(x, y));
}

TEST_F(Counters, TheSunBehindTheTextFadesIntoTheSecondPalette) {
    Start(1);
    SlowComputer = 0;
    ClockTick = Game.StartTime + 1'234'000;
    UpdateTimeCounter();
    const TextImage& big = BigCounter;
    // Draws the same text with the sun at the given place and returns a copy of the screen, so a
    // later draw cannot alter an earlier result. TextChanged is set by hand because the text
    // itself stays the same.
    const auto draw = [&](std::int32_t sunX) {
        SunX = sunX;
        SunXPlus35 = sunX + 35;
        SunRightX = sunX + 45;
        BigCounter.TextChanged = 1;
        DrawBigCounter();
        return EkranB;
    };
    const platform::Surface first = draw(900);  // the sun right of the text
    // The right-hand comparison starts at column 60 + 35 + 20 = 115, so narrower ink would leave
    // it with next to nothing to count.
    ASSERT_GT(big.InkWidth, 120);
    const std::int32_t sun = 60;
    const platform::Surface faded = draw(sun);
    const int e = sun + 35;  // screen column of the sun's centre
    int leftDiffers = 0, rightDiffers = 0;
    for (int y = big.Top; y < big.Top + big.Height; ++y) {
        for (int x = big.OffsetX; x < e; ++x)
            if ((first.GetPixel(x, y) ^ faded.GetPixel(x, y)) & 0xFFFFFF) ++leftDiffers;
        // The 20 columns next to the sun's centre are left out; the colours have to differ beyond
        // them.
        for (int x = e + 20; x < big.InkWidth; ++x)
            if ((first.GetPixel(x, y) ^ faded.GetPixel(x, y)) & 0xFFFFFF) ++rightDiffers;
    }
    EXPECT_EQ(leftDiffers, 0);
    EXPECT_GT(rightDiffers, 50);
}

TEST_F(Counters, ZorizudErodRecordsItsOwnTimeAtSunset) {
    // A Defense Tanks game leaves a time behind.
    Start(1);
    ClockTick = Game.StartTime + 95'000;
    UpdateTimeCounter();
    ASSERT_EQ(ResultTime, 95'000);

    Settings.TimeOrTanks = 2;
    Start(0);
    EXPECT_EQ(ResultTime, 0);  // not the earlier game's
    EXPECT_EQ(BigCounter.TextLength, 0);
    Game.PauseStart = 0;
    // The sun at the right edge when the two minutes are up.
    while (SunRightX < Game.FieldWidth) AdvanceSun();
    // The time is moved on only after the sun has reached the edge, so the next AdvanceSun meets
    // both conditions and ends the game. The result is Now less StartTime, 120,000 ms.
    Now = Game.StartTime + 120'000;
    AdvanceSun();
    ASSERT_EQ(Game.Phase, PhaseDecided);
    EXPECT_EQ(ResultTime, 120'000);
}

}  // namespace
