/*
 * Feeds key codes straight to the play window's key handlers on a headless field and checks the
 * global game state they leave behind. Key presses act on movement counters, shot flags, key
 * modes, game starts and the keypad pointer, and each test starts from a freshly started game with
 * three own tanks. That state outlives a test, so the fixture clears what the expectations depend
 * on. Some tests also write counters, timers or the pause start by hand to stand in for the main
 * loop, which doesn't run here.
 */
#include <gtest/gtest.h>

#include "battlefield/records.h"
#include "core/settings.h"
#include "game/commands.h"
#include "game/gamecycle.h"
#include "game/keyboard.h"
#include "game/mainloop.h"
#include "game/mainwindow.h"
#include "game/playwindow.h"
#include "game/state.h"
#include "network/netstate.h"
#include "platform/clock.h"
#include "platform/window.h"
#include "tests/support/headless_field.h"

namespace {

constexpr int kAlt = platform::AltBit;

class Keyboard : public ::testing::Test {
protected:
    // The tank count has to be in the settings before StartGame, which takes the game's parameters
    // from them. The key arrays are cleared after it, because the start itself leaves a movement
    // key set.
    void SetUp() override {
        AutoPlayTimer = MoveRampTimer = PointerKeysTimer = TimerPair{};
        SetUpHeadlessField(800, 600, 7);
        Settings.MyTankCount = 3;
        Game.StartMode = 0;
        StartGame();
        KeypadDir.Clear();
        MoveKeys.Clear();  // tank 1 drove in on its own key
        MusicMuted = 0;
    }
    // The handler takes the key by reference and sets it to 0 once it has dealt with it. That is
    // demanded even of keys without effect, such as Q with a single tank or A during a pause.
    static void Down(int key, int shift = 0) {
        int k = key;
        Ekran_KeyDown(k, shift);
        EXPECT_EQ(k, 0) << "key " << key << " not consumed";
    }
    static void Up(int key) {
        int k = key;
        Ekran_KeyUp(k, 0);
    }
};

TEST_F(Keyboard, MoveKeysCountOnlyTheirFirstPress) {
    Down('A');
    EXPECT_EQ(MoveKeys[0].Left, 1);
    EXPECT_EQ(MoveRampTimer.Period, 500);
    MoveKeys[0].Left = 5;  // the ramp raised it while held
    // With 5 and 0 in place, a repeat taken for a first press would show up as 1 and 500.
    MoveRampTimer.Period = 0;
    Down('A');             // an automatic repeat
    EXPECT_EQ(MoveKeys[0].Left, 5);
    EXPECT_EQ(MoveRampTimer.Period, 0);
    Up('A');
    EXPECT_EQ(MoveKeys[0].Left, 0);
    Down(39);  // Right arrow
    // S shares the counter with the Right arrow, so it counts as a repeat and the value stays 1.
    // Releasing the arrow clears it although S was never released.
    Down('S');
    EXPECT_EQ(MoveKeys[0].Right, 1);
    Up(39);
    EXPECT_EQ(MoveKeys[0].Right, 0);
}

TEST_F(Keyboard, TankRowsFollowTheNumberOfMyTanks) {
    struct Case {
        int tanks, key, tank;
        bool right, acts;
    };
    // A row works only if its tank exists: tank 1 needs a count of at least 2, tank 2 a count of
    // 3. So with two tanks W acts and Z doesn't.
    const Case cases[] = {
        {1, 'Q', 1, false, false}, {1, 'W', 1, true, false}, {1, 'X', 2, true, false},
        {2, 'Q', 1, false, true},  {2, 'W', 1, true, true},  {2, 'Z', 2, false, false},
        {3, 'Z', 2, false, true},  {3, 'X', 2, true, true},
    };
    for (const Case& c : cases) {
        MoveKeys.Clear();
        Game.MyTankCount = c.tanks;
        Down(c.key);
        const std::int32_t counter = c.right ? MoveKeys[c.tank].Right : MoveKeys[c.tank].Left;
        EXPECT_EQ(counter, c.acts ? 1 : 0) << static_cast<char>(c.key) << " with " << c.tanks;
    }
}

TEST_F(Keyboard, ShotKeysSetTheShotFlagsFromTheKeyModes) {
    struct Case {
        int key, ctrlMode, shiftMode, direct, computer;
    };
    // D gives a flag of 1 only for mode 0. With both modes 0, F gives 0 and 0 where D gives 1 and
    // 1; with both modes 1, G still gives 1 and 1.
    const Case cases[] = {
        {'D', 0, 0, 1, 1}, {'D', 1, 1, 0, 0}, {'D', 2, 2, 0, 0},  // As Is acts like Never
        {'F', 0, 0, 0, 0}, {'F', 1, 0, 1, 0}, {40, 2, 0, 1, 0},   // Down arrow: right button
        {'G', 1, 1, 1, 1}, {'H', 0, 0, 0, 1},
        {'E', 0, 1, 1, 0}, {'N', 0, 0, 0, 1},
    };
    for (const Case& c : cases) {
        Game.CtrlKeyMode = c.ctrlMode;
        Game.ShiftKeyMode = c.shiftMode;
        // Neither flag can be -1 after a shot, so a key that leaves them untouched fails.
        DirectAim = AimingComputer = -1;
        Down(c.key);
        EXPECT_EQ(DirectAim, c.direct) << static_cast<char>(c.key);
        EXPECT_EQ(AimingComputer, c.computer) << static_cast<char>(c.key);
    }
}

TEST_F(Keyboard, PauseLeavesOnlyTheCommands) {
    // Any start time other than 0 means the game is paused.
    Game.PauseStart = 1234;
    Down('A');
    Down('S');
    Down(17);  // Ctrl
    Down(16, kAlt);
    Down(97 + 3);  // keypad 4
    EXPECT_EQ(MoveKeys[0].Left + MoveKeys[0].Right + CtrlDown, 0);
    EXPECT_EQ(Game.ShiftKeyMode, 2);
    EXPECT_EQ(KeypadDir[4], 0);
    // The commands still work.
    Down(117);  // F6: music off
    EXPECT_EQ(MusicMuted, 1);
    // Flips the same flag as F6, so the music comes back on.
    Down('M', kAlt);
    EXPECT_EQ(MusicMuted, 0);
    Down(121);  // F10: the settings dialog
    EXPECT_EQ(Game.ActiveCommand, 7);
    Down(112);  // F1: help
    EXPECT_EQ(Game.ActiveCommand, 6);
    // Held keys survive a pause: a release while paused changes nothing.
    Game.PauseStart = 0;
    Down('A');
    Game.PauseStart = 99;
    Up('A');
    EXPECT_EQ(MoveKeys[0].Left, 1);
}

TEST_F(Keyboard, GameStartKeys) {
    struct Case {
        int key, shift;
        bool newScene;
    };
    const Case cases[] = {{113, 0, true}, {33, 0, true}, {114, 0, true}, {9, 0, true},
                          {46, 0, false}, {8, 0, false}, {115, 0, false}};
    for (const Case& c : cases) {
        // A count other than 0, so that the 0 below proves a restart.
        Game.MyShots = 3;
        const std::int32_t surface = Terrain[300].SurfaceY;
        const std::int32_t tilt = Terrain[700].Tilt;
        Down(c.key, c.shift);
        EXPECT_EQ(Game.MyShots, 0) << c.key;  // a new game started
        EXPECT_EQ(Game.UserStart, 0);         // the copy resets it
        // Only the keys that repeat the scene are held to the old terrain; for the others the
        // restart alone is checked.
        if (!c.newScene) {
            EXPECT_EQ(Terrain[300].SurfaceY, surface) << c.key;
            EXPECT_EQ(Terrain[700].Tilt, tilt) << c.key;
        }
    }
}

TEST_F(Keyboard, AltTogglesSwitchTheKeyModesBetweenAlwaysAndAsIs) {
    struct Case {
        std::int32_t from, first, second;
    };
    // Mode 2 goes to 0 and 0 to 2, while 1 goes to 0 first. From 1 the two presses give 0, then 2,
    // so the toggle never returns to 1.
    const Case cases[] = {{0, 2, 0}, {1, 0, 2}, {2, 0, 2}};
    for (const Case& c : cases) {
        Game.ShiftKeyMode = Game.CtrlKeyMode = c.from;
        Down(16, kAlt);
        Down(17, kAlt);
        EXPECT_EQ(Game.ShiftKeyMode, c.first);
        EXPECT_EQ(Game.CtrlKeyMode, c.first);
        Down(16, kAlt);
        Down(17, kAlt);
        EXPECT_EQ(Game.ShiftKeyMode, c.second);
        EXPECT_EQ(Game.CtrlKeyMode, c.second);
    }
    EXPECT_EQ(ShiftDown + CtrlDown, 0);  // with Alt they are not held keys
    Down(16);
    EXPECT_EQ(ShiftDown, 1);
    Up(16);
    EXPECT_EQ(ShiftDown, 0);
}

TEST_F(Keyboard, KeypadPointerStopsAtTheEdges) {
    Down(96 + 4);
    Down(96 + 6);  // 6 clears 4
    EXPECT_EQ(KeypadDir[4], 0);
    EXPECT_EQ(KeypadDir[6], 1);
    EXPECT_EQ(PointerKeysTimer.Period, 10);

    struct Case {
        int key, x, y;
        int releasedA, releasedB, releasedC;
    };
    // The other coordinate stays 10 away from its own edge, so one edge is tested at a time. Key 7
    // at x = 0 is let go although the pointer could still move up.
    const Case cases[] = {
        {96 + 7, 0, 10, 1, 4, 7},      // left edge: the leftward keys let go
        {96 + 9, 800, 10, 3, 6, 9},    // right edge
        {96 + 8, 10, 0, 7, 8, 9},      // top
        {96 + 2, 10, 600, 1, 2, 3},    // bottom
    };
    for (const Case& c : cases) {
        KeypadDir.Clear();
        AimX = c.x;
        AimY = c.y;
        Down(c.key);
        MovePointerByKeys();
        EXPECT_EQ(KeypadDir[c.releasedA] + KeypadDir[c.releasedB] + KeypadDir[c.releasedC], 0)
            << c.key;
    }
    KeypadDir.Clear();
    // Set by hand, so that the 0 below can only come from the call.
    PointerKeysTimer.Period = 10;
    MovePointerByKeys();  // nothing held: the task stops
    EXPECT_EQ(PointerKeysTimer.Period, 0);
}

}  // namespace
