#include "game/keyboard.h"

#include "game/gamecycle.h"
#include "game/mainwindow.h"
#include "game/state.h"
#include "platform/window.h"

std::int32_t CtrlDown = 0;
std::int32_t ShiftDown = 0;
std::int32_t DirectAim = 0;
std::int32_t AimingComputer = 0;

namespace {

constexpr int kVkBack = 8, kVkTab = 9, kVkEscape = 27, kVkPageUp = 33, kVkPageDown = 34,
              kVkEnd = 35, kVkDelete = 46, kVkF2 = 113, kVkF3 = 114, kVkF4 = 115;

// A game start the player asked for: 0 New, 1 Next, −1 Same.
void StartByPlayer(std::int32_t mode) {
    Game.StartMode = mode;
    Game.UserStart = 1;
    StartGame();
}

}  // namespace

// The commands so far are the game starts and the ways out. The tank keys
// and the other commands come with the tanks and the command buttons.
void Ekran_KeyDown(int& keyCode, int shift) {
    const int key = keyCode;
    const bool alt = (shift & platform::AltBit) != 0;
    keyCode = 0;
    if (key == kVkF2 || key == kVkPageUp || key == kVkPageDown) {
        StartByPlayer(0);
    } else if (key == kVkF3 || key == kVkEnd || key == kVkTab) {
        StartByPlayer(1);
    } else if (key == kVkDelete || key == kVkBack || (key == kVkF4 && !alt)) {
        StartByPlayer(-1);
    } else if (key == kVkEscape) {
        if (Game.Phase == PhasePlaying) {
            frmMain.Form_Unload();
        } else {
            Game.StartMode = NextGame.StartMode;
            StartGame();
        }
    } else if (key == kVkF4) {
        frmMain.Form_Unload();
    }
}

void Ekran_KeyUp(int& keyCode, int) { keyCode = 0; }

void MovePointerByKeys() {}  // will step the pointer by the held keypad keys
