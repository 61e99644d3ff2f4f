#include <gtest/gtest.h>

#include <vector>

#include "battle_fixture.h"
#include "battlefield/explosions.h"

namespace {

constexpr platform::Colour kTank = 0x20A020;
constexpr platform::Colour kFire = 0x0080FF;

// Ground at 500; a tank's hit box spans 16 rows from 486, of which the 14
// above the ground are drawn.
class Debris : public Battle {
protected:
    void SetUp() override {
        Battle::SetUp();
        Expl.Resize(45, 25);
        Expl.Clear(kFire);
        ExplWidth = Expl.Width();
        ExplHeight = Expl.Height();
    }
    static void DrawTank(int left, int right) {
        EkranB.FillRect(left, 486, right - left + 1, 14, kTank);
    }
    static std::vector<Particle> Live(const ExplosionSlot& e) {
        std::vector<Particle> live;
        for (int b = -15; b <= 15; ++b)
            if (e.Particles[b].X > 0) live.push_back(e.Particles[b]);
        return live;
    }
};

TEST_F(Debris, LivesFortyStepsRisingThenFalling) {
    DrawTank(384, 416);
    StartExplosion(384, 486, 416, 502);
    const ExplosionSlot& e = Explosions[1];
    EXPECT_EQ(e.Life, 40);
    EXPECT_EQ(DebrisTimer.Period, 50);
    const std::vector<Particle> start = Live(e);
    ASSERT_EQ(start.size(), 31u);
    for (const Particle& p : start) {
        EXPECT_GE(p.X, 384);
        EXPECT_LE(p.X, 416);
        EXPECT_GE(p.Y, 486);
        EXPECT_LT(p.Y, 500);
    }

    AnimateDebris();
    // Every particle drawn as a chip of fire, inside the tank layer's
    // dirty box.
    for (const Particle& p : Live(e)) {
        EXPECT_EQ(EkranB.GetPixel(p.X, p.Y) & 0xFFFFFF, kFire);
        EXPECT_TRUE(p.X >= DirtyMinX && p.X <= DirtyMaxX && p.Y >= DirtyMinY && p.Y <= DirtyMaxY);
    }
    for (int step = 2; step <= 9; ++step) AnimateDebris();
    // Up one row a step for nine steps, without drifting yet.
    ASSERT_EQ(Live(e).size(), 31u);
    for (int b = -15; b <= 15; ++b) EXPECT_EQ(e.Particles[b].Y, start[b + 15].Y - 9);

    for (int step = 10; step <= 40; ++step) {
        AnimateDebris();
        EXPECT_EQ(e.Life, 40 - step);
        EXPECT_EQ(DebrisTimer.Period, step < 40 ? 50 : 0);
    }
}

TEST_F(Debris, ParticlesStayInsideTheFieldAndAboveTheGround) {
    const int w = Game.FieldWidth;
    for (int left : {0, w - 33}) {
        SCOPED_TRACE(left);
        Explosions.Clear();
        DrawTank(left, left + 32);
        StartExplosion(left, 486, left + 32, 502);
        ASSERT_FALSE(Live(Explosions[1]).empty());
        for (int step = 1; step <= 40; ++step) {
            AnimateDebris();
            for (const Particle& p : Live(Explosions[1])) {
                ASSERT_GT(p.X, 0);
                ASSERT_LT(p.X, w);
                ASSERT_LT(p.Y, Terrain[p.X].SurfaceY);
            }
        }
    }
}

TEST_F(Debris, SamplesOnlyTheTanksOwnPixels) {
    // Drawn only in its six rightmost columns: the coarse pass finds a few,
    // the fine pass the rest.
    DrawTank(411, 416);
    StartExplosion(384, 486, 416, 502);
    const std::vector<Particle> live = Live(Explosions[1]);
    EXPECT_EQ(live.size(), 31u);
    for (const Particle& p : live) EXPECT_GE(p.X, 411);

    // Over an identical background: no debris, but the slot is taken for 40
    // steps; fifty at a time at most.
    EkranB.Clear(kSky);
    for (int i = 2; i <= 51; ++i) StartExplosion(100, 486, 132, 502);
    for (int i = 2; i <= 50; ++i) {
        EXPECT_EQ(Explosions[i].Life, 40);
        EXPECT_TRUE(Live(Explosions[i]).empty());
    }
    EXPECT_EQ(Live(Explosions[1]).size(), 31u);  // the one too many took nothing
    for (int step = 1; step <= 40; ++step) AnimateDebris();
    EXPECT_EQ(Explosions[50].Life, 0);
    EXPECT_EQ(DebrisTimer.Period, 0);
}

}  // namespace
