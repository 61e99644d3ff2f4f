/*
 * Checks how the parameters of the next game are chosen. The tests write the globals Settings, Net
 * and AutoPlayTimer, call RollGameParameters or StepGameParameters, and read the outcome from
 * NextGame and GameCodeBytes. Rolling builds a game from fixed settings, from values in the
 * network block or from random draws; stepping moves on from what NextGame already holds. Since
 * all of this is global state, each test depends on the fixture's reset before it sets its own
 * inputs.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/settings.h"
#include "game/mainloop.h"
#include "game/state.h"
#include "game/variants.h"
#include "network/netstate.h"
#include "platform/clock.h"

namespace {

class Variants : public ::testing::Test {
protected:
    void SetUp() override {
        Settings = GameSettings{};
        NextGame = GameState{};
        NextGame.FieldWidth = 800;
        Net = NetworkState{};
        AutoPlayTimer = TimerPair{};
        // A fixed seed repeats the same draws on each run, so the frequency bounds in the last
        // test cannot fail by chance now and then.
        platform::SeedRandom(99);
    }
    // Parameters in code order: type, D, M, E, V, S, L.
    static void Fix(int type, int d, int m, int e, int v, int s, int l) {
        // A positive value fixes a parameter; 0 leaves it free to be drawn or stepped.
        Settings.GameType = type;
        Settings.TimeOrTanks = d;
        Settings.MyTankCount = m;
        Settings.EnemyTankCount = e;
        Settings.Speed = v;
        Settings.ShellCount = s;
        Settings.Landscape = l;
    }
    // Narrows one UTF-16 unit to one char, which is enough because the codes compared here are
    // plain ASCII letters and digits.
    static std::string Code() { return std::string(NextGame.GameCode.begin(), NextGame.GameCode.end()); }
};

TEST_F(Variants, CodeNamesTheVariantWithLowerCaseForFreeParameters) {
    // The network block gives values without drawing: negative = free.
    struct Case {
        // A fixed value goes into its byte as it is, a free one as 26 minus the negative value:
        // -12 gives 38, -2 gives 28. Type 2 has no D, so the 9 in the second row shows up neither
        // in the text nor in its byte, which is 0.
        int type, d, m, e, v, s, l;
        const char* code;
        std::uint8_t bytes[7];
    };
    const Case cases[] = {
        {1, 3, -2, 10, 5, 4, 7, "DN3m2E10V5S4L7", {1, 3, 28, 10, 5, 4, 7}},
        {2, 9, 1, 5, 5, 4, 5, "AM1E5V5S4L5", {2, 0, 1, 5, 5, 4, 5}},
        {0, -12, 3, -3, -10, -15, -2, "Dt12M3e3v10s15l2", {0, 38, 3, 29, 36, 41, 28}},
    };
    for (const Case& c : cases) {
        // In this state the roll takes its values from the Net fields below and not from Settings.
        Net.State = 2;
        Net.NetGameType = c.type;
        Net.NetTimeOrTanks = c.d;
        Net.NetMyTankCount = c.m;
        Net.NetEnemyTankCount = c.e;
        Net.NetSpeed = c.v;
        Net.NetShellCount = c.s;
        Net.NetLandscape = c.l;
        Net.NetBorderX = 650;
        Net.PeerFieldWidth = 1000;
        RollGameParameters();
        EXPECT_EQ(Code(), c.code);
        for (int i = 0; i < 7; ++i) EXPECT_EQ(GameCodeBytes[i], c.bytes[i]) << c.code << " byte " << i;
        EXPECT_EQ(NextGame.BorderX, 650);
        // The peer's border is the same line seen from the other side: 1000 - 650 = 350.
        EXPECT_EQ(NextGame.PeerBorderX, 350);
    }
}

// With no free parameter there is nothing to draw or to step, so both calls must end at the same
// code.
TEST_F(Variants, AllFixedNewAndNextGiveTheSameGame) {
    Fix(1, 3, 2, 10, 5, 4, 7);
    RollGameParameters();
    EXPECT_EQ(Code(), "DN3M2E10V5S4L7");
    StepGameParameters();
    EXPECT_EQ(Code(), "DN3M2E10V5S4L7");
    EXPECT_EQ(NextGame.TimeOrTanks, 3);
    EXPECT_EQ(NextGame.Landscape, 7);
    // Four shells give (15 - 2) / 15, about 0.867.
    EXPECT_FLOAT_EQ(NextGame.ShellFactor, (15 - 4 * 0.5f) / 15);
}

// L is the fastest wheel. A wheel at its limit wraps to 1 and carries towards D, skipping fixed
// ones; the limits are 10 for D, E, V and L, 3 for M and 15 for S.
TEST_F(Variants, NextGameStepsTheFreeParametersLikeAnOdometer) {
    struct Case {
        int type;
        int d, m, e, v, s, l;        // settings: 0 = free
        int nd, nm, ne, nv, ns, nl;  // NextGame before
        int ed, em, ee, ev, es, el;  // after
    };
    const Case cases[] = {
        // Only L free, at 10: wraps to 1, nothing else can take the carry.
        {1, 3, 2, 5, 5, 4, 0, 3, 2, 5, 5, 4, 10, 3, 2, 5, 5, 4, 1},
        // L and S free, L at 10: S goes up.
        {1, 3, 2, 5, 5, 0, 0, 3, 2, 5, 5, 4, 10, 3, 2, 5, 5, 5, 1},
        // A fixed wheel passes the carry on: L, V free, S fixed.
        {1, 3, 2, 5, 0, 4, 0, 3, 2, 5, 10, 4, 10, 3, 2, 5, 1, 4, 1},
        // D drawn at 12 steps to 1 (D turns through 1..10 only).
        {0, 0, 2, 5, 5, 4, 7, 12, 2, 5, 5, 4, 7, 1, 2, 5, 5, 4, 7},
        {0, 0, 2, 5, 5, 4, 7, 9, 2, 5, 5, 4, 7, 10, 2, 5, 5, 4, 7},
        // Attack: D never steps.
        {2, 0, 2, 5, 5, 4, 7, 12, 2, 5, 5, 4, 7, 12, 2, 5, 5, 4, 7},
        // Everything free and at its limit: all wrap to 1.
        {1, 0, 0, 0, 0, 0, 0, 10, 3, 10, 10, 15, 10, 1, 1, 1, 1, 1, 1},
        // M at its limit 3 carries to D.
        {1, 0, 0, 5, 5, 4, 7, 4, 3, 5, 5, 4, 7, 5, 1, 5, 5, 4, 7},
    };
    for (const Case& c : cases) {
        // The framework runs SetUp once per test, not per row, so it is called by hand to keep one
        // row's NextGame out of the next.
        SetUp();
        Fix(c.type, c.d, c.m, c.e, c.v, c.s, c.l);
        // Stepping starts from the values in NextGame, so the previous game is written there
        // directly instead of being rolled.
        NextGame.GameType = c.type;
        NextGame.TimeOrTanks = c.nd;
        NextGame.MyTankCount = c.nm;
        NextGame.EnemyTankCount = c.ne;
        NextGame.MaxSpeed = c.nv;
        NextGame.ShellCount = c.ns;
        NextGame.Landscape = c.nl;
        SettingsChangedTimer.Period = 1;
        StepGameParameters();
        SCOPED_TRACE(Code());
        EXPECT_EQ(NextGame.TimeOrTanks, c.ed);
        EXPECT_EQ(NextGame.MyTankCount, c.em);
        EXPECT_EQ(NextGame.EnemyTankCount, c.ee);
        EXPECT_EQ(NextGame.MaxSpeed, c.ev);
        EXPECT_EQ(NextGame.ShellCount, c.es);
        EXPECT_EQ(NextGame.Landscape, c.el);
        EXPECT_EQ(SettingsChangedTimer.Period, 1);  // stepping leaves the flag alone
    }
}

TEST_F(Variants, BorderLinesFollowTheFieldWidth) {
    struct Case {
        // The border lies at 85 % of widths below 1000 and at 80 % from 1000 on. The zone is the
        // rest of the field, stop lies half a zone behind the border and forward one zone before
        // it: width 1280 gives 1024, 256, 1024 + 128 = 1152 and 1024 - 256 = 768.
        int width, border, stop, zone, forward;
    };
    const Case cases[] = {
        {999, 849, 924, 150, 699},   // 849.15
        {1000, 800, 900, 200, 600},
        {1280, 1024, 1152, 256, 768},
        {850, 722, 786, 128, 594},   // 722.5 → even; stop 722 + 128 \ 2
    };
    for (const Case& c : cases) {
        NextGame.FieldWidth = c.width;
        Fix(0, 5, 1, 5, 5, 5, 5);
        RollGameParameters();
        EXPECT_EQ(NextGame.BorderX, c.border) << c.width;
        EXPECT_EQ(NextGame.StopX, c.stop) << c.width;
        EXPECT_EQ(NextGame.BorderZone, c.zone);
        EXPECT_EQ(NextGame.ForwardLineX, c.forward);
        EXPECT_EQ(NextGame.PeerBorderX, 0);
        StepGameParameters();
        EXPECT_EQ(NextGame.BorderX, c.border);
    }
}

TEST_F(Variants, DrawnParametersStayInTheirRanges) {
    Fix(1, 0, 0, 0, 0, 0, 0);
    Settings.ShiftKeyMode = 1;
    int seenM1 = 0;
    for (int demo : {0, 1}) {
        // A running auto-play timer marks a demo game, for which the lowest shell count rises from
        // 2 to 3.
        AutoPlayTimer.Period = demo ? 500 : 0;
        for (int i = 0; i < 2000; ++i) {
            RollGameParameters();
            EXPECT_GE(NextGame.TimeOrTanks, 1);
            EXPECT_LE(NextGame.TimeOrTanks, 15);
            EXPECT_GE(NextGame.MyTankCount, 1);
            EXPECT_LE(NextGame.MyTankCount, 3);
            EXPECT_GE(NextGame.EnemyTankCount, 3);
            EXPECT_LE(NextGame.EnemyTankCount, 10);
            EXPECT_GE(NextGame.MaxSpeed, 3);
            EXPECT_LE(NextGame.MaxSpeed, 10);
            EXPECT_GE(NextGame.ShellCount, demo ? 3 : 2);
            EXPECT_LE(NextGame.ShellCount, 6);
            EXPECT_GE(NextGame.Landscape, 2);
            EXPECT_LE(NextGame.Landscape, 10);
            // Counted over 2 x 2000 rolls, so about 2800 are expected and the bounds below are
            // 2400 and 3200.
            seenM1 += NextGame.MyTankCount == 1;
        }
    }
    // One tank of mine about 70 % of the time: the product of two draws.
    EXPECT_GT(seenM1, 4000 * 0.6);
    EXPECT_LT(seenM1, 4000 * 0.8);
    EXPECT_EQ(NextGame.ShiftKeyMode, 1);
    // SetUp does not reset this timer, and the stepping test leaves it at 1, so in a shared
    // process a roll must have cleared it.
    EXPECT_EQ(SettingsChangedTimer.Period, 0);
}

}  // namespace
