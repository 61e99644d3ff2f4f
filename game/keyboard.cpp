/*
 * Turns key presses and releases into game commands, tank moves and shots. Ekran_KeyDown tests the
 * command keys first, paused or not, and passes what is left to PlayKey while no pause is on.
 * Moves and keypad directions are held state: a press sets it, Ekran_KeyUp clears it, and timed
 * tasks of the main loop act on it. Keypad keys therefore don't move the pointer themselves but
 * arm PointerKeysTimer, whose task MovePointerByKeys runs until no direction is held. Fire leaves
 * the kind of shot in DirectAim and AimingComputer just before it calls FireShell.
 */
#include "game/keyboard.h"

#include "battlefield/firing.h"
#include "battlefield/records.h"
#include "battlefield/tanks.h"
#include "game/commands.h"
#include "game/environment.h"
#include "game/gamecycle.h"
#include "game/mainloop.h"
#include "game/mainwindow.h"
#include "game/state.h"
#include "game/tray.h"
#include "help/window.h"
#include "platform/window.h"
#include "settings/dialog.h"
#include "sound/music.h"

std::int32_t CtrlDown = 0;
std::int32_t ShiftDown = 0;
std::int32_t DirectAim = 0;
std::int32_t AimingComputer = 0;
core::FixedArray<std::int32_t, 1, 9> KeypadDir;

namespace {

constexpr int kVkBack = 8, kVkTab = 9, kVkReturn = 13, kVkShift = 16, kVkControl = 17,
              kVkEscape = 27, kVkSpace = 32, kVkPageUp = 33, kVkPageDown = 34, kVkEnd = 35,
              kVkLeft = 37, kVkUp = 38, kVkRight = 39, kVkDown = 40, kVkDelete = 46,
              kVkNumpad0 = 96, kVkF1 = 112;
constexpr int F(int n) { return kVkF1 + n - 1; }

// The four kinds of shot.
enum class Shot { LeftButton, RightButton, ThroughPointer, ToPointerHeight };

// A game start the player asked for: 0 New, 1 Next, −1 Same.
void StartByPlayer(std::int32_t mode) {
    Game.StartMode = mode;
    Game.UserStart = 1;
    StartGame();
}

// The keyboard sets the shot flags from the key modes alone; "As Is" acts
// like "Never".
void Fire(int tank, Shot shot) {
    switch (shot) {
    case Shot::LeftButton:
        // With both key modes at 0 the left button's shot is direct and computed. The right
        // button's shot takes the opposite DirectAim: mode 0 gives 1 here and 0 there, mode 2
        // gives 0 here and 1 there.
        DirectAim = Game.CtrlKeyMode == 0 ? 1 : 0;
        AimingComputer = Game.ShiftKeyMode == 0 ? 1 : 0;
        break;
    case Shot::RightButton:
        DirectAim = Game.CtrlKeyMode == 0 ? 0 : 1;
        AimingComputer = 0;
        break;
    case Shot::ThroughPointer:
        DirectAim = 1;
        AimingComputer = 1;
        break;
    case Shot::ToPointerHeight:
        DirectAim = 0;
        AimingComputer = 1;
        break;
    }
    FireShell(tank);
}

// A move key counts only when it goes down: the repeats of a held key
// change nothing.
void Move(int tank, bool right) {
    std::int32_t& counter = right ? MoveKeys[tank].Right : MoveKeys[tank].Left;
    if (counter != 0) return;
    counter = 1;
    // Due is left alone, so a timer whose old Due has passed runs on the next pass instead of
    // waiting 500 ms. A running ramp also makes RunBattleGroup set the tank step period to 100,
    // unless Net.State is 16 or more.
    MoveRampTimer.Period = 500;
}

// The Alt toggles of the key modes: 0 goes to 2, 1 and 2 go to 0.
std::int32_t ToggledMode(std::int32_t mode) { return mode == 0 ? 2 : 0; }

// One of my tanks' key rows: move left, move right, then the shots.
struct TankRow {
    int tank;
    int keys[6];  // 0 = no key
};
constexpr TankRow kRows[] = {
    {1, {'Q', 'W', 'E', 'R', 'T', 'Y'}},
    {2, {'Z', 'X', 'C', 'V', 'B', 0}},  // N, its sixth key, is handled with the commands
};
constexpr Shot kShots[4] = {Shot::LeftButton, Shot::RightButton, Shot::ThroughPointer,
                            Shot::ToPointerHeight};

void PressTankRow(const TankRow& row, int key) {
    for (int i = 0; i < 6; ++i) {
        // Key 0 has to be refused, since it would match the empty sixth slot of the second row and
        // fire kShots[3].
        if (row.keys[i] != key || key == 0) continue;
        if (i == 1 && Tanks[row.tank].X == 0) SpawnMyTank(row.tank);  // W and X bring it in
        if (i < 2) {
            Move(row.tank, i == 1);
        } else {
            // The first two slots are moves, so shots start at slot 2: E is slot 2 and gives
            // kShots[0], Y is slot 5 and gives kShots[3].
            Fire(row.tank, kShots[i - 2]);
        }
    }
}

// Keys handled only while the game runs.
void PlayKey(int key, bool alt) {
    if ((key == 'D' && alt) || key == F(9)) {
        ToggleAutoPlay();
    } else if (key == 'A' || key == kVkLeft) {
        Move(0, false);
    } else if (key == kVkRight) {
        Move(0, true);
    } else if (key == 'D') {
        Fire(0, Shot::LeftButton);
    } else if (key == 'F' || key == kVkDown) {
        Fire(0, Shot::RightButton);
    } else if (key == 'G') {
        Fire(0, Shot::ThroughPointer);
    } else if (key == 'H') {
        Fire(0, Shot::ToPointerHeight);
    } else if (key == kVkUp || key == kVkNumpad0 + 5) {
        FireShell(-1);  // the mouse's left-button shot, flags as last set
    } else if (key == kVkControl) {
        if (alt) {
            Game.CtrlKeyMode = ToggledMode(Game.CtrlKeyMode);
        } else {
            CtrlDown = 1;
        }
    } else if (key == kVkShift) {
        if (alt) {
            Game.ShiftKeyMode = ToggledMode(Game.ShiftKeyMode);
        } else {
            ShiftDown = 1;
        }
    } else if (key > kVkNumpad0 && key <= kVkNumpad0 + 9) {
        // n is never 5 here, because the shot branch above has taken that key. Directions n and 10
        // − n are opposites, such as 7 and 3 or 4 and 6, so the newer press cancels the older one.
        const int n = key - kVkNumpad0;
        KeypadDir[n] = 1;
        KeypadDir[10 - n] = 0;
        PointerKeysTimer.Period = 10;
    } else {
        if (Game.MyTankCount >= 2) PressTankRow(kRows[0], key);
        if (Game.MyTankCount == 3) PressTankRow(kRows[1], key);
    }
}

}  // namespace

void Ekran_KeyDown(int& keyCode, int shift) {
    const int key = keyCode;
    const bool alt = (shift & platform::AltBit) != 0;
    const bool running = Game.PauseStart == 0;
    keyCode = 0;
    if (key == kVkReturn) {
        HideToTray();
    } else if (key == kVkEscape) {
        if (Game.Phase == PhasePlaying) {
            frmMain.Form_Unload();
        } else {
            // Unlike StartByPlayer, this start leaves Game.UserStart as it is.
            Game.StartMode = NextGame.StartMode;
            StartGame();
        }
    } else if (key == kVkSpace) {
        Game.ActiveCommand = 0;
        SetPause(0);
    } else if (key == F(1) || key == F(7)) {
        Game.ActiveCommand = 6;
        ShowHelpWindow();
    } else if (key == F(2) || key == kVkPageUp || key == kVkPageDown) {
        StartByPlayer(0);
    } else if (key == F(3) || key == kVkEnd || key == kVkTab) {
        StartByPlayer(1);
    } else if (key == kVkDelete || key == kVkBack || (key == F(4) && !alt)) {
        StartByPlayer(-1);
    } else if (key == F(4)) {
        // F4 gets here just with Alt held, because the branch before takes it without.
        frmMain.Form_Unload();
    } else if (key == F(5) || (key == 'S' && alt)) {
        Game.ActiveCommand = 0;
        ToggleSound();
    } else if (key == F(6) || (key == 'M' && alt)) {
        if (MusicMuted == 0) {
            MusicMuted = 1;
            StopMusic();
        } else {
            MusicMuted = 0;
        }
    } else if (key == F(8) || (key == 'N' && alt)) {
        ToggleNetworkDialog();
    } else if (key == F(10) || key == F(12)) {
        Game.ActiveCommand = 7;
        ShowSettingsDialog();
    } else if (key == 'S') {
        // S, N and M are command keys with Alt, so their plain forms are settled here and do not
        // reach PlayKey. S is the right-move key of tank 0.
        if (running) Move(0, true);
    } else if (key == 'N') {
        if (running && Game.MyTankCount == 3) Fire(2, Shot::ToPointerHeight);
    } else if (key == 'M') {
        // M alone does nothing.
    } else if (running) {
        PlayKey(key, alt);
    }
}

void Ekran_KeyUp(int& keyCode, int) {
    const int key = keyCode;
    keyCode = 0;
    if (Game.PauseStart != 0) return;
    switch (key) {
    // Both keys of a direction share one counter, so releasing either ends the move even if the
    // other is still down.
    case 'A':
    case kVkLeft: MoveKeys[0].Left = 0; break;
    case 'S':
    case kVkRight: MoveKeys[0].Right = 0; break;
    case 'Q': MoveKeys[1].Left = 0; break;
    case 'W': MoveKeys[1].Right = 0; break;
    case 'Z': MoveKeys[2].Left = 0; break;
    case 'X': MoveKeys[2].Right = 0; break;
    case kVkControl: CtrlDown = 0; break;
    case kVkShift: ShiftDown = 0; break;
    default:
        if (key > kVkNumpad0 && key <= kVkNumpad0 + 9 && key != kVkNumpad0 + 5)
            KeypadDir[key - kVkNumpad0] = 0;
        break;
    }
}

void MovePointerByKeys() {
    const auto held = [](int a, int b, int c) { return KeypadDir[a] || KeypadDir[b] || KeypadDir[c]; };
    // Down wins over up, and right wins over left, when both are held: 7 together with 9 gives dy
    // −1 and dx 1.
    int dy = held(1, 2, 3) ? 1 : held(7, 8, 9) ? -1 : 0;
    int dx = held(3, 6, 9) ? 1 : held(1, 4, 7) ? -1 : 0;
    if (dx == 0 && dy == 0) {
        PointerKeysTimer.Period = 0;
        return;
    }
    // Shift and Ctrl each double the step, so a run moves the pointer 1, 2 or 4 pixels along an
    // axis.
    const int factor = (ShiftDown ? 2 : 1) * (CtrlDown ? 2 : 1);
    dx *= factor;
    dy *= factor;
    // At an edge the directions that point outwards are let go.
    const auto release = [](int a, int b, int c) { KeypadDir[a] = KeypadDir[b] = KeypadDir[c] = 0; };
    int x = AimX + dx;
    // A corner key belongs to two groups. Holding 7 at the left edge clears it, so the upward
    // movement stops as well until the key sends another press.
    if (x < 0) {
        x = 0;
        release(1, 4, 7);
    } else if (x > Game.FieldWidth) {
        x = Game.FieldWidth;
        release(3, 6, 9);
    }
    int y = AimY + dy;
    if (y < 0) {
        y = 0;
        release(7, 8, 9);
    } else if (y > Game.FieldHeight) {
        y = Game.FieldHeight;
        release(1, 2, 3);
    }
    // The mouse-move event that follows sets the aim point.
    platform::MoveCursor(x, y);
}
