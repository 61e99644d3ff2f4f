#include "game/keyboard.h"

#include "game/gamecycle.h"
#include "game/mainwindow.h"
#include "game/state.h"
#include "platform/window.h"

std::int32_t CtrlDown = 0;
std::int32_t ShiftDown = 0;

namespace {
constexpr int kVkEscape = 27;
constexpr int kVkF4 = 115;
}  // namespace

// The commands so far are the ways out: Esc and Alt+F4. The tank keys and
// the other commands come with the tanks and the command buttons.
void Ekran_KeyDown(int& keyCode, int shift) {
    const int key = keyCode;
    keyCode = 0;
    if (key == kVkEscape) {
        if (Game.Phase == PhasePlaying) {
            frmMain.Form_Unload();
        } else {
            Game.StartMode = NextGame.StartMode;
            StartGame();
        }
    } else if (key == kVkF4 && (shift & platform::AltBit)) {
        frmMain.Form_Unload();
    }
}

void Ekran_KeyUp(int& keyCode, int) { keyCode = 0; }

void MovePointerByKeys() {}  // will step the pointer by the held keypad keys
