#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "battle_fixture.h"
#include "battlefield/gunnery.h"
#include "battlefield/tanks.h"
#include "core/numbers.h"
#include "game/commands.h"
#include "game/gamecycle.h"

namespace {

using platform::Colour;

constexpr int W = 800, H = 600;
constexpr int kGround = 400;  // flat ground: sprite corner of column x is (x − 16, 386)
constexpr Colour kWallColour = 0x404040;
constexpr Colour kBackColour = 0xFF00FF;
constexpr Colour kBarColour = 0x80FF80;
constexpr Colour kKindColour[4] = {0x0000C0, 0x00C000, 0xC00000, 0x00C0C0};

int SpriteX(int column) { return column - 16; }
constexpr int kSpriteY = kGround - 14;

Colour At(int x, int y) { return EkranB.GetPixel(x, y) & 0x00FFFFFFu; }

// The shared headless battle, with flat ground, a plain background, a sprite
// sheet of our own and round numbers for the lines and speeds.
class TankStep : public Battle {
protected:
    void SetUp() override {
        Battle::SetUp();
        Game.GameType = 0;
        Game.MaxSpeed = 8;
        Game.RampLimit = 6;
        Game.BorderX = 680;
        Game.StopX = 740;
        Game.BorderZone = 120;
        Game.ForwardLineX = 560;
        Game.EnemyTankCount = 4;
        Game.MyTankCount = 3;
        Game.ShellCount = 7;
        Game.Landscape = 5;
        Game.StatusBandTop = 550;
        Game.StartTime = 100000;
        FastSpeed = 10;
        HalfFastSpeed = 5;
        ClockTick = 100000;
        for (TimerPair* t : {&TankStepTimer, &TankEntryTimer, &MoveRampTimer, &EnemySpeedTimer})
            *t = TimerPair{};
        SunRayTimer = {50, 12345};
        AutoPlayBurst = 0;
        LeftmostEnemyX = W;
        AutoMoveTime = AutoMoveInterval = 0;
        CtrlDown = ShiftDown = 0;
        AimX = 400;
        AimY = 100;
        for (TextImage* c : {&BigCounter, &SmallCounter}) {
            *c = TextImage{};
            c->InkRight = c->InkBottom = -1;
        }
        LayTerrain([](int) { return kGround; });
        Wall.Clear(kWallColour);
        EkranB.Clear(kBackColour);
        sheet_ = bmpTenkici;
        DrawSheet();
    }
    void TearDown() override {
        bmpTenkici = sheet_;
        Battle::TearDown();
    }

    // A sprite sheet of our own: in every cell a 10 × 10 square of the row's
    // colour at (10, 10); the shell-bar strip all in one colour. Masks are the
    // same shapes in black on white, 120 rows lower.
    static void DrawSheet() {
        bmpTenkici.Resize(300, 240);
        bmpTenkici.FillRect(0, 120, 300, 120, 0xFFFFFF);
        for (int kind = 0; kind < 4; ++kind) {
            for (int tilt = 0; tilt < 9; ++tilt) {
                bmpTenkici.FillRect(32 * tilt + 10, 30 * kind + 10, 10, 10, kKindColour[kind]);
                bmpTenkici.FillRect(32 * tilt + 10, 30 * kind + 130, 10, 10, 0);
            }
            bmpTenkici.FillRect(290, 30 * kind, 6, 30, kBarColour);
            bmpTenkici.FillRect(290, 30 * kind + 120, 6, 30, 0);
        }
    }

    static TankSlot& Place(int k, int x, int speed, int kind = 0, int shells = 0) {
        TankSlot& t = Tanks[k];
        t.X = x;
        t.Speed = speed;
        t.Kind = kind;
        t.ShellsLoaded = shells;
        t.LastShotVX = 100;
        return t;
    }
    static void Demo() { AutoPlayTimer.Period = 500; }

private:
    platform::Surface sheet_;
};

TEST_F(TankStep, HeldKeysRampByTwoUpToTheLimit) {
    Game.MyTankCount = 2;
    MoveKeys[0].Right = 1;
    MoveKeys[1].Left = 1;
    MoveKeys[2].Right = 1;  // a third tank the game doesn't have
    std::vector<int> right, left;
    for (int i = 0; i < 4; ++i) {
        RampMoveSpeeds();
        right.push_back(MoveKeys[0].Right);
        left.push_back(MoveKeys[1].Left);
    }
    EXPECT_EQ(right, (std::vector<int>{3, 5, 7, 7}));
    EXPECT_EQ(left, (std::vector<int>{3, 5, 7, 7}));
    EXPECT_EQ(MoveKeys[0].Left, 0);
    EXPECT_EQ(MoveKeys[2].Right, 1);
}

TEST_F(TankStep, MyTanksAndReinforcementsEnterAtColumnTen) {
    Game.Landscape = 4;
    SpawnMyTank(0);
    EXPECT_EQ(Tanks[0].X, 10);
    EXPECT_EQ(Tanks[0].LastShotVX, 100);
    EXPECT_EQ(Tanks[0].ShellsLoaded, 7);
    EXPECT_EQ(Tanks[0].Kind, 0);
    EXPECT_GE(TankEntryTimer.Period, 400);
    EXPECT_LT(TankEntryTimer.Period, 600);
    EXPECT_EQ(EnemySpawnTimer.Period, 1000);
    EXPECT_EQ(EnemySpeedTimer.Period, 1500);
    EXPECT_GE(MoveKeys[0].Right, 3);
    EXPECT_LE(MoveKeys[0].Right, 7);

    // Tanks 1 and 2 enter and nothing else happens.
    TankEntryTimer = EnemySpawnTimer = TimerPair{};
    SpawnMyTank(2);
    EXPECT_EQ(Tanks[2].X, 10);
    EXPECT_EQ(Tanks[2].ShellsLoaded, 7);
    EXPECT_EQ(TankEntryTimer.Period, 0);
    EXPECT_EQ(EnemySpawnTimer.Period, 0);

    // In demo mode the demo player takes over the entry.
    Demo();
    SpawnMyTank(0);
    EXPECT_EQ(AutoPlayTimer.Period, 300);
    EXPECT_EQ(AutoMoveInterval, 300);
    EXPECT_EQ(TankEntryTimer.Period, 100);

    // A connected network game leaves the enemy to the peer while playing.
    AutoPlayTimer = TimerPair{};
    EnemySpawnTimer = EnemySpeedTimer = TimerPair{};
    Net.State = 16;
    SpawnMyTank(0);
    EXPECT_EQ(EnemySpawnTimer.Period, 0);
    Game.Phase = PhaseDecided;
    SpawnMyTank(0);
    EXPECT_EQ(EnemySpawnTimer.Period, 1000);
    EXPECT_EQ(EnemySpeedTimer.Period, 0);

    // The newest reinforcement comes at 1 to 2 half speeds, one that enters
    // again at full speed; three shells each.
    Net = NetworkState{};
    FirstTankSlot = -2;
    SpawnMyTank(-2);
    EXPECT_GE(Tanks[-2].Speed, 5);
    EXPECT_LE(Tanks[-2].Speed, 10);
    EXPECT_EQ(Tanks[-2].ShellsLoaded, 3);
    SpawnMyTank(-1);
    EXPECT_EQ(Tanks[-1].Speed, 10);
}

TEST_F(TankStep, EnemiesFillTheSlotsInUseThenTheSpawningStops) {
    Game.EnemyTankCount = 3;
    Tanks[3].LastShotVX = -17;
    Demo();  // no waiting for the entry area
    EnemySpawnTimer.Period = 1000;
    for (int i = 0; i < 4; ++i) SpawnEnemyTank();
    for (int k = 3; k <= 5; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(Tanks[k].X, W - 5);
        EXPECT_GE(Tanks[k].Kind, 1);
        EXPECT_LE(Tanks[k].Kind, 3);
        EXPECT_EQ(Tanks[k].ShellsLoaded, 3);
        EXPECT_GE(Tanks[k].Speed, -7);
        EXPECT_LE(Tanks[k].Speed, -3);
    }
    EXPECT_EQ(Tanks[3].LastShotVX, -17);
    EXPECT_EQ(Tanks[6].X, 0);
    EXPECT_EQ(EnemySpawnTimer.Period, 0);

    // In the end phase the enemy fields as many tanks as there are
    // reinforcements, at a half speed around −5.
    Game.Phase = PhaseDecided;
    FirstTankSlot = -5;
    for (int i = 0; i < 3; ++i) SpawnEnemyTank();
    for (int k = 6; k <= 7; ++k) {
        EXPECT_EQ(Tanks[k].X, W - 5);
        EXPECT_GE(Tanks[k].Speed, -7);
        EXPECT_LE(Tanks[k].Speed, -2);
    }
    EXPECT_EQ(Tanks[8].X, 0);
}

TEST_F(TankStep, ANewEnemyWaitsUntilTheEntryAreaIsClear) {
    Game.EnemyTankCount = 2;
    Place(3, W - 30, -3, 1, 3);
    for (int i = 0; i < 100; ++i) SpawnEnemyTank();
    EXPECT_EQ(Tanks[4].X, 0);
    Tanks[3].X = W - 60;
    SpawnEnemyTank();
    EXPECT_EQ(Tanks[4].X, W - 5);
}

TEST_F(TankStep, EnemySpeedsKeepOffMyFront) {
    Place(0, 200, 0);
    for (int i = 0; i < 50; ++i) {
        Place(3, 500, 0, 1, 0);  // no shells
        Place(4, 210, 0, 1, 3);  // within its keep-off distance (≥ 240)
        Place(5, 500, 0, 1, 3);  // ahead of the border line
        Place(6, 700, 0, 1, 3);  // behind it: up to the fast speed
        SetEnemySpeeds();
        EXPECT_EQ(Tanks[3].Speed, 1);
        EXPECT_EQ(Tanks[4].Speed, 1);
        EXPECT_GE(Tanks[5].Speed, -7);  // −2 − floor(r × 8 × 3 / 4)
        EXPECT_LE(Tanks[5].Speed, -2);
        EXPECT_GE(Tanks[6].Speed, -9);  // −2 − floor(r × 10 × 3 / 4)
        EXPECT_LE(Tanks[6].Speed, -2);
    }

    // Once decided the reinforcements are the front; the enemy speeds up by
    // 2 a run up to the speed limit, and stops close to the front.
    Game.Phase = PhaseDecided;
    FirstTankSlot = -1;
    Place(-1, 100, 5);
    Place(0, 300, 0);
    Place(3, 500, -3, 1, 3);
    Place(4, 500, -8, 1, 3);
    Place(5, 110, -3, 1, 3);
    SetEnemySpeeds();
    EXPECT_EQ(Tanks[3].Speed, -5);
    EXPECT_EQ(Tanks[4].Speed, -8);
    EXPECT_EQ(Tanks[5].Speed, 0);

    // The peer moves its own tanks.
    Net.State = 16;
    SetEnemySpeeds();
    EXPECT_EQ(Tanks[3].Speed, -5);
}

TEST_F(TankStep, BehindTheForwardLineEnemiesStillDriveAtMe) {
    struct Case {
        int x, speed, state, expected;
    };
    const Case cases[] = {
        {600, 1, 0, -1},  // backing off between the forward and border lines
        {600, 0, 0, -1},
        {600, -3, 0, -3},
        {700, 1, 0, -2},  // between the border and stop lines
        {760, -7, 0, -4},  // right of the stop line
        {500, 1, 0, 1},   // ahead of the forward line it backs off
        {600, 1, 2, 1},   // only in single play
    };
    for (const Case& c : cases) {
        Net.State = c.state;
        Place(3, c.x, c.speed, 1, 3);
        MoveAndDrawTanks(-11);
        EXPECT_EQ(Tanks[3].Speed, c.expected) << c.x << " " << c.speed;
    }
}

TEST_F(TankStep, ALastShotCapsTheSpeedOnlyInItsOwnDirection) {
    struct Case {
        int lastShot, speed, expected;
    };
    const Case cases[] = {
        {-20, -7, -7}, {-3, -7, -3}, {-20, 5, 5}, {2, -7, -7}, {2, 5, 2}, {100, 7, 7},
    };
    for (const Case& c : cases) {
        Place(3, 400, c.speed, 1, 3).LastShotVX = c.lastShot;
        MoveAndDrawTanks(-11);
        EXPECT_EQ(Tanks[3].Speed, c.expected) << c.lastShot << " " << c.speed;
        EXPECT_EQ(Tanks[3].X, 400 + c.expected);
    }
}

TEST_F(TankStep, NoTankPassesColumnTenOrTheRightEdge) {
    struct Case {
        int k, x, speed, expected;
    };
    const Case cases[] = {
        {0, 0, 0, 10},         // tank 0 is always on the field
        {0, 12, -5, 12},       // would land left of column 10: stops
        {0, 15, -5, 15},       // column 10 itself is not taken
        {0, 16, -5, 11},
        {1, 11, -1, 11},
        {0, W - 3, 5, W - 3},  // would leave at the right
        {2, W - 6, 5, W - 1},
    };
    for (const Case& c : cases) {
        Tanks.Clear();
        Place(c.k, c.x, c.speed);
        MoveAndDrawTanks(-11);
        EXPECT_EQ(Tanks[c.k].X, c.expected) << c.k << " at " << c.x << " speed " << c.speed;
    }
}

TEST_F(TankStep, ARightKeySlowsMyTankPastTheBorderUntilTheStopLine) {
    Game.GameType = 1;
    Place(0, 670, 0);
    MoveKeys[0].Right = 8;
    for (int step = 0; step < 80; ++step) {
        const int x = Tanks[0].X;
        const int expected = x < 680 ? 8 : (x > 740 ? 0 : core::Nearest(8.0 * (740 - x) / 120));
        SteerMyTanks();
        ASSERT_EQ(Tanks[0].Speed, expected) << "at " << x;
        ASSERT_LE(Tanks[0].X, 740);
    }
    EXPECT_EQ(Tanks[0].Speed, 0);
    EXPECT_GE(Tanks[0].X, 733);  // the last step of 1 px ends here
    EXPECT_EQ(Game.Phase, PhasePlaying);
}

TEST_F(TankStep, AttackIsWonByStandingAtTheBorderLine) {
    struct Case {
        int type, k, x;
        bool won;
    };
    const Case cases[] = {
        {2, 0, 679, false}, {2, 0, 680, true}, {2, 1, 690, true}, {1, 0, 690, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        Game.GameType = c.type;
        Game.Phase = PhasePlaying;
        ReinforcementTimer = CounterattackTimer = TimerPair{};
        ClockTick = 0;
        SunMood = 0;
        MoveKeys.Clear();
        Tanks.Clear();
        Place(c.k, c.x, 0);
        MoveAndDrawTanks(-11);
        EXPECT_EQ(Game.Phase, c.won ? PhaseDecided : PhasePlaying);
        if (!c.won) continue;
        EXPECT_EQ(ClockTick, Now);
        EXPECT_EQ(SunMood, 1);
        EXPECT_EQ(ReinforcementTimer.Period, 1000);
        EXPECT_EQ(CounterattackTimer.Period, 384);
        // The winner turns back at once.
        EXPECT_EQ(Tanks[c.k].Speed, -3);
        EXPECT_EQ(Tanks[c.k].X, c.x - 3);
        EXPECT_EQ(MoveKeys[0].Left, c.k == 0 ? 5 : 0);
    }
}

TEST_F(TankStep, MyTanksStopShortOfTheLeftmostEnemyUnlessInSinglePlayZorizudErod) {
    struct Case {
        int type, k, x, speed, expected;
    };
    // The enemy stands at 400: my tank k advances while left of 360 − 5 k.
    const Case cases[] = {
        {1, 1, 355, 2, 355}, {1, 1, 354, 2, 356}, {2, 0, 360, 2, 360}, {2, 0, 359, 2, 361},
        {2, 2, 380, -2, 378},  // backing off is always allowed
        {0, 2, 385, 2, 387},   // not held back at all
    };
    for (const Case& c : cases) {
        Game.GameType = c.type;
        Tanks.Clear();
        Place(3, 400, 0, 1, 3);
        Place(c.k, c.x, c.speed);
        MoveAndDrawTanks(-11);
        EXPECT_EQ(Tanks[c.k].X, c.expected)
            << "type " << c.type << " tank " << c.k << " at " << c.x;
    }
}

TEST_F(TankStep, AfterTheDecisionTankZeroRetreatsToTheLeftByItself) {
    Game.Phase = PhaseDecided;
    Place(0, 600, 0);
    MoveKeys[0].Right = 8;  // the player's key is overridden
    for (int step = 0; step < 300; ++step) {
        const int x = Tanks[0].X;
        const int left = x > 200 ? core::Nearest(x * 10.0 / 1600) : 0;
        SteerMyTanks();
        ASSERT_EQ(MoveKeys[0].Right, 0);
        ASSERT_EQ(MoveKeys[0].Left, left) << "at " << x;
        ASSERT_EQ(Tanks[0].Speed, -left);
    }
    EXPECT_EQ(Tanks[0].X, 200);
    EXPECT_EQ(Tanks[0].Speed, 0);
}

TEST_F(TankStep, AReinforcementReachingTheBorderEndsTheGameUndrawn) {
    Game.Phase = PhaseDecided;
    FirstTankSlot = -1;
    Place(-1, 674, 5);
    MoveAndDrawTanks(-11);
    EXPECT_EQ(Game.Phase, PhaseDecided);  // 679: one step short
    EXPECT_EQ(Tanks[-1].X, 679);

    EkranB.Clear(kBackColour);
    FrameDirty = 0;
    const DirtyRect before = TankRect;
    MoveAndDrawTanks(-11);
    EXPECT_EQ(Game.Phase, PhaseOver);
    EXPECT_EQ(PanelSlideTimer.Period, 10);
    EXPECT_EQ(Tanks[-1].X, 679);
    EXPECT_EQ(TankRect.X, before.X);
    EXPECT_EQ(TankRect.Width, before.Width);
    // Only the Pause button's new look is drawn (the game pauses); the tank
    // stays undrawn.
    EXPECT_EQ(At(SpriteX(679) + 15, kSpriteY + 15), kBackColour);
}

TEST_F(TankStep, DemoGamesSlowTheTanksDownWithTheGameTime) {
    struct Case {
        int minutes, speed;
        std::vector<int> speeds;
    };
    const Case cases[] = {
        {4, -7, {-5, -3, -1, 1, 1}},  // +1 stays until the speed task sets another
        {6, -7, {-4, -1, -1, -1}},    // −1 would become +2
        {1, -7, {-7, -7}},
    };
    Demo();
    for (const Case& c : cases) {
        ClockTick = Game.StartTime + c.minutes * 60000;
        Place(3, 400, c.speed, 1, 3);
        std::vector<int> speeds;
        for (std::size_t i = 0; i < c.speeds.size(); ++i) {
            MoveAndDrawTanks(-11);
            speeds.push_back(Tanks[3].Speed);
        }
        EXPECT_EQ(speeds, c.speeds) << c.minutes << " minutes";
    }
}

TEST_F(TankStep, DemoPlayerSteersAtItsOwnPace) {
    struct Case {
        int type, phase, x0, leftmost;
        bool due;
        int right, left;  // −1: even and above 0
    };
    const Case cases[] = {
        {0, 0, 100, 700, true, -1, 0},   // near the left edge: drive on
        {2, 0, 600, 700, true, 10, 0},   // Attack, no enemy left of the border: rush
        {1, 0, 600, 790, true, 0, -1},   // Defense Tanks past the forward line: back off
        {0, 0, 100, 700, false, 3, 4},   // not yet time: the keys stay
        {0, 1, 600, 700, true, 0, 4},    // decided: the retreat
    };
    Demo();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x0);
        Game.GameType = c.type;
        Game.Phase = c.phase;
        LeftmostEnemyX = c.leftmost;
        Tanks.Clear();
        Place(0, c.x0, 0);
        MoveKeys[0] = MoveIntent{4, 3};
        AutoMoveTime = c.due ? Now - 301 : Now - 300;
        AutoMoveInterval = 300;
        SteerMyTanks();
        const MoveIntent& keys = MoveKeys[0];
        if (c.right < 0) {
            EXPECT_GT(keys.Right, 0);
            EXPECT_EQ(keys.Right % 2, 0);
        } else {
            EXPECT_EQ(keys.Right, c.right);
        }
        if (c.left < 0) {
            EXPECT_GT(keys.Left, 0);
            EXPECT_EQ(keys.Left % 2, 0);
        } else {
            EXPECT_EQ(keys.Left, c.left);
        }
        EXPECT_EQ(AutoMoveTime, c.due ? Now : Now - 300);
        if (c.due && c.phase == 0) {
            EXPECT_GT(AutoMoveInterval, 100);
            EXPECT_LT(AutoMoveInterval, 2100);
        }
    }
}

TEST_F(TankStep, SteeringLimitsTheSpeedsAndSetsTheShotFlags) {
    struct Keys {
        int right, left, speed;
    };
    const Keys keys[] = {{12, 0, 8}, {0, 12, -8}, {3, 1, 2}, {2, 2, 0}};
    for (const Keys& k : keys) {
        Place(1, 300, 0);
        MoveKeys[1] = MoveIntent{k.left, k.right};
        MoveRampTimer.Period = 500;
        Game.LastMoveTime = 0;
        SteerMyTanks();
        EXPECT_EQ(Tanks[1].Speed, k.speed);
        EXPECT_EQ(MoveRampTimer.Period, k.speed == 0 ? 0 : 500);
        EXPECT_EQ(Game.LastMoveTime, k.speed == 0 ? 0 : Now);
    }

    struct Flags {
        int mode, down, flag;
    };
    const Flags flags[] = {{0, 0, 1}, {1, 1, 0}, {2, 1, 1}, {2, 0, 0}};
    for (const Flags& f : flags) {
        Game.CtrlKeyMode = Game.ShiftKeyMode = f.mode;
        CtrlDown = ShiftDown = f.down;
        DirectAim = AimingComputer = -1;
        SteerMyTanks();
        EXPECT_EQ(DirectAim, f.flag) << f.mode << " " << f.down;
        EXPECT_EQ(AimingComputer, f.flag) << f.mode << " " << f.down;
    }

    // In a connected network game a new speed asks for a state update.
    Net.State = 16;
    Net.SendStateNow = 0;
    MoveKeys[2].Right = 3;
    SteerMyTanks();
    EXPECT_EQ(Net.SendStateNow, 1);
}

TEST_F(TankStep, TheTankLayerComposesSpritesBarrelsAndShellBars) {
    Demo();  // tank 0 is the computer's: its barrel rests
    Place(0, 10, 0);
    Place(3, 300, 0, 2, 3);
    SunRayTimer.Due = 12345;
    MoveAndDrawTanks(-11);

    const int ex = SpriteX(300), y = kSpriteY;
    EXPECT_EQ(At(ex + 15, y + 15), kKindColour[2]);
    EXPECT_EQ(At(ex + 28, y + 25), kWallColour);  // the mask keeps the background
    EXPECT_EQ(At(ex + 2, y + 5), BarrelColours[2]);   // enemy barrel: rest end
    EXPECT_EQ(At(ex + 15, y + 6), BarrelColours[2]);  // and pivot
    // Three shells: a bar of 13 rows under the tank.
    EXPECT_EQ(At(ex + 12, y + 30), kBarColour);
    EXPECT_EQ(At(ex + 12, y + 42), kBarColour);
    EXPECT_EQ(At(ex + 12, y + 43), kWallColour);
    EXPECT_EQ(At(ex + 16, y + 35), kWallColour);
    // Tank 0, raised to column 10, with my side's barrel resting to the right.
    const int mx = SpriteX(10);
    EXPECT_EQ(At(mx + 15, y + 15), kKindColour[0]);
    EXPECT_EQ(At(mx + 28, y + 2), BarrelColours[0]);
    // Outside the rectangle the back buffer is untouched.
    EXPECT_EQ(At(700, 50), kBackColour);
    EXPECT_EQ(At(TankRect.X + 1, TankRect.Y + 1), kWallColour);
    EXPECT_EQ(FrameDirty, 1);
    // An enemy left of the border line wakes the enemy's fire.
    EXPECT_GE(EnemyFireTimer.Period, 500);
    EXPECT_LE(EnemyFireTimer.Period, 1000);
    EXPECT_EQ(SunRayTimer.Due, 12345);
}

TEST_F(TankStep, AnAimedBarrelIsDrawnFromItsFiringSolution) {
    // Aimed straight above the turret, the solution stays as it was.
    Place(1, 200, 0);
    const int px = SpriteX(200) + 15, py = kSpriteY + 6;
    AimX = px;
    Barrel& b = Barrels[1];
    b.BaseX = px;
    b.BaseY = py;
    b.TipX = px + 9;
    b.TipY = py - 12;
    MoveAndDrawTanks(-11);
    EXPECT_EQ(At(px + 9, py - 12), BarrelColours[0]);
    EXPECT_EQ(At(px + 3, py - 4), BarrelColours[0]);
}

TEST_F(TankStep, AFiredBarrelRecoilsAndSwingsBackToRest) {
    Demo();
    Place(3, 300, 0, 1, 0);
    Barrels[3].BaseX = 12;  // fired along (−12, 9): up and to the left
    Barrels[3].BaseY = 9;
    Barrels[3].Recoil = 6;
    // Barrel ends relative to the sprite corner, from the pivot (15, 6).
    struct End {
        int x, y;
    };
    const End ends[] = {{3, -3}, {5, -2}, {7, 0}, {8, 6}, {6, 5}, {4, 5}, {2, 5}};
    const int sx = SpriteX(300);
    for (int step = 0; step < 7; ++step) {
        SCOPED_TRACE(step);
        MoveAndDrawTanks(-11);
        EXPECT_EQ(Barrels[3].Recoil, std::max(5 - step, 0));
        EXPECT_EQ(At(sx + ends[step].x, kSpriteY + ends[step].y), BarrelColours[1]);
        if (step == 0) {
            EXPECT_EQ(At(sx + 2, kSpriteY + 5), kWallColour);
        }
    }
}

TEST_F(TankStep, TheRectangleMergesThePreviousStepAndTheDebris) {
    Place(0, 10, 0);
    Place(3, 540, 0, 1, 0);
    MoveAndDrawTanks(-11);
    // Tank 0 at column 10 and the enemy at 540; 10 px left and 20 above the
    // sprite corners, 60 right and 70 below.
    EXPECT_EQ(TankRect.X, 0);
    EXPECT_EQ(TankRect.Y, kSpriteY - 20);
    EXPECT_EQ(TankRect.Width, SpriteX(540) + 60);
    EXPECT_EQ(TankRect.Height, 90);
    EXPECT_EQ(TankRect.Right, SpriteX(540) + 60);
    EXPECT_EQ(TankRect.Bottom, kSpriteY + 70);
    EXPECT_EQ(At(SpriteX(540) + 15, kSpriteY + 15), kKindColour[1]);

    // The enemy is gone from 540: the old rectangle is rebuilt with the new.
    Tanks[3].X = 300;
    MoveAndDrawTanks(-11);
    EXPECT_EQ(TankRect.Width, SpriteX(540) + 60);
    EXPECT_EQ(PrevTankRect.Width, SpriteX(300) + 60);
    EXPECT_EQ(PrevTankRect.Right, SpriteX(300) + 60);
    EXPECT_EQ(At(SpriteX(540) + 15, kSpriteY + 15), kWallColour);
    EXPECT_EQ(At(SpriteX(300) + 15, kSpriteY + 15), kKindColour[1]);

    // Debris drawn since the last step widens the box; the box is emptied.
    DirtyMinX = DirtyMaxX = 600;
    DirtyMinY = DirtyMaxY = 100;
    MoveAndDrawTanks(-11);
    EXPECT_EQ(TankRect.X, 0);
    EXPECT_EQ(TankRect.Y, 80);
    EXPECT_EQ(TankRect.Right, 660);
    EXPECT_EQ(TankRect.Bottom, kSpriteY + 70);
    EXPECT_EQ(TankRect.Height, TankRect.Bottom - 80);
    EXPECT_EQ(DirtyMinX, W);
    EXPECT_EQ(DirtyMaxX, 0);
    EXPECT_EQ(DirtyMinY, H);
    EXPECT_EQ(DirtyMaxY, 0);
}

TEST_F(TankStep, CountersUnderTheTanksAndTheStatusBandAreRedrawn) {
    // The step's rectangle: (0, 366) to (344, 456).
    struct Case {
        int type, bigRight, bigBottom, smallRight, smallBottom, bandTop;
        bool sun, status;
    };
    const Case cases[] = {
        {0, 0, 366, -1, -1, 457, true, false},
        {0, 500, 365, -1, -1, 456, false, true},
        {0, -1, 500, -1, -1, 600, false, false},
        {1, -1, -1, 10, 400, 600, true, false},
        {0, -1, -1, 10, 400, 600, false, false},  // the time counter only in Defense Tanks
    };
    for (const Case& c : cases) {
        Game.GameType = c.type;
        Game.StatusBandTop = c.bandTop;
        Game.StatusDirty = 0;
        BigCounter.InkRight = c.bigRight;
        BigCounter.InkBottom = c.bigBottom;
        SmallCounter.InkRight = c.smallRight;
        SmallCounter.InkBottom = c.smallBottom;
        SunRayTimer.Due = 12345;
        Place(0, 10, 0);
        Place(3, 300, 0, 1, 0);
        PrevTankRect = DirtyRect{};
        MoveAndDrawTanks(-11);
        ASSERT_EQ(TankRect.Y + TankRect.Height, 456);
        EXPECT_EQ(SunRayTimer.Due == 0, c.sun) << c.bigRight << " " << c.bigBottom;
        EXPECT_EQ(Game.StatusDirty, c.status ? 1 : 0) << c.bandTop;
    }
}

}  // namespace
