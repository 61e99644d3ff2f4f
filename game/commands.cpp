#include "game/commands.h"

#include "battlefield/firing.h"
#include "core/language.h"
#include "displays/panel.h"
#include "game/gamecycle.h"
#include "game/keyboard.h"
#include "game/mainloop.h"
#include "game/mainwindow.h"
#include "game/state.h"
#include "game/tray.h"
#include "help/window.h"
#include "network/dialog.h"
#include "network/netstate.h"
#include "network/poll.h"
#include "platform/fonts.h"
#include "platform/window.h"
#include "settings/dialog.h"
#include "sound/effects.h"
#include "sound/music.h"

std::int32_t AimX = 0;
std::int32_t AimY = 0;
std::int32_t PointerX = 0;
std::int32_t PointerY = 0;
core::FixedArray<std::int32_t, 0, 15> ButtonState, PrevButtonState;

namespace {

// Text ids of the captions that stand for a button's second state.
constexpr int kContinueText = 9;
constexpr int kSoundOnText = 10;
// RGB(192, 240, 160): a pale green that reads on every sky.
constexpr platform::Colour kCaptionColour = 0xA0F0C0;

bool InButtonRow(int y) { return y >= Game.ButtonTop && y < Game.ButtonBottom; }

// The first button whose span holds x, or −1.
int ButtonAt(int x) {
    for (int i = 0; i < 9; ++i)
        if (x >= ButtonX[i] && x < ButtonX[i + 1]) return i;
    return -1;
}

// The pointer lies on the button from left to right, both ends included.
bool PointerOn(std::int32_t left, std::int32_t right) {
    return PointerY >= Game.ButtonTop && PointerY <= Game.ButtonBottom && PointerX >= left &&
           PointerX <= right;
}

// Draws a button's look into the back buffer: the plain button from the
// static background, or the hover or pressed frame with the face moved
// up-left or down-right by a pixel inside it.
void DrawButtonLook(int button, std::int32_t look) {
    const int b = ButtonSize, x = ButtonX[button], y = Game.ButtonTop;
    EkranB.Blit(x, y, b, b, Wall, x, y);
    if (look != ButtonPlain) {
        const bool hover = look == ButtonHover;
        const int from = hover ? 3 : 1;
        EkranB.Blit(x, y, b, b, ButtonSheet(), FrameCell * b, hover ? 0 : b);
        EkranB.Blit(x + 2, y + 2, b - 5, b - 5, Wall, x + from, y + from);
    }
    FrameDirty = 1;
}

// One row of a two-state button's work cell onto the static background,
// and onto the back buffer too unless a button look is being shown there.
void ShowWorkCellRow(int cell, int row, std::int32_t x) {
    const int b = ButtonSize;
    Wall.Blit(x, Game.ButtonTop, b, b, ButtonSheet(), cell * b, row * b);
    if (Game.ActiveCommand == 0) {
        EkranB.Blit(x, Game.ButtonTop, b, b, ButtonSheet(), cell * b, row * b);
        FrameDirty = 1;
    }
}

// A shot flag from its key mode: 0 "Always" gives `always`, 1 "Never" the
// other value, 2 "As Is" `always` only while the key is held.
std::int32_t ShotFlag(std::int32_t keyMode, std::int32_t always, bool held) {
    const bool on = keyMode == 0 || (keyMode != 1 && held);
    return on ? always : 1 - always;
}

void FireByMouse(int button, int shift) {
    const bool ctrl = (shift & platform::CtrlBit) != 0;
    const bool shiftHeld = (shift & platform::ShiftBit) != 0;
    if (button == platform::LeftButton || button == platform::RightButton) {
        const bool left = button == platform::LeftButton;
        DirectAim = ShotFlag(Game.CtrlKeyMode, left ? 1 : 0, ctrl);
        AimingComputer = ShotFlag(Game.ShiftKeyMode, 1, shiftHeld);
        FireShell(left ? -1 : -2);
    } else {
        DirectAim = 1;
        AimingComputer = 1;
        FireShell(-3);
    }
}

void StartByButton(std::int32_t command, std::int32_t mode) {
    Game.ActiveCommand = command;
    Game.StartMode = mode;
    Game.UserStart = 1;
    StartGame();
}

// A dialog button: a second click (the first one's dialog has closed
// through the focus change) shows nothing.
template <typename Show>
void ToggleDialog(std::int32_t command, Show show) {
    if (Game.ActiveCommand == command) {
        Game.ActiveCommand = 0;
    } else {
        show();
        Game.ActiveCommand = command;
    }
}

void RunCommand(int button) {
    switch (button) {
    case 0: StartByButton(1, 0); break;
    case 1: StartByButton(2, 1); break;
    case 2: StartByButton(3, -1); break;
    case 3:
        Game.ActiveCommand = 4;
        SetPause(0);
        break;
    case 4:
        Game.ActiveCommand = 5;
        ToggleSound();
        break;
    case 5: ToggleDialog(6, ShowHelpWindow); break;
    case 6: ToggleDialog(7, ShowSettingsDialog); break;
    case 7: ToggleNetworkDialog(); break;
    case 8: frmMain.Form_Unload(); break;
    default: break;
    }
}

}  // namespace

void Ekran_MouseMove(int button, int, int x, int y) {
    if (y >= Game.ButtonTop - 10) {
        for (int i = 0; i <= 15; ++i) {
            PrevButtonState[i] = ButtonState[i];
            ButtonState[i] = ButtonPlain;
        }
        if (InButtonRow(y)) {
            const int under = ButtonAt(x);
            if (under >= 0) ButtonState[under] = button > 0 ? ButtonPressed : ButtonHover;
        }
        // All the changed captions go first: each erase clears a strip nine
        // buttons wide.
        for (int i = 0; i < 9; ++i)
            if (ButtonState[i] != PrevButtonState[i]) EraseButtonCaption(i);
        for (int i = 0; i < 9; ++i) {
            if (ButtonState[i] == PrevButtonState[i]) continue;
            DrawButtonLook(i, ButtonState[i]);
            if (ButtonState[i] == ButtonHover) ShowButtonCaption(i);
        }
    }
    if (y < Game.ButtonTop) {
        AimX = x;
        AimY = y;
    } else {
        AimX = Game.HalfWidth;
        AimY = Game.HalfHeight;
    }
    PointerX = x;
    PointerY = y;
    // The next tank step turns the barrels toward the new aim point.
    TankStepTimer.Period = 100;
}

void Ekran_MouseDown(int button, int shift, int x, int y) {
    if ((shift & platform::AltBit) != 0) {
        HideToTray();
        return;
    }
    if (!InButtonRow(y)) {
        // A minimised window would be restored here, but the window layer
        // can't tell that it is minimised: the play field is full-screen.
        if (Game.Phase == PhasePlaying && Game.PauseStart == 0) FireByMouse(button, shift);
        return;
    }
    for (int i = 0; i < 9; ++i) PrevButtonState[i] = ButtonState[i];
    const int under = ButtonAt(x);
    if (under < 0) return;
    ButtonState[under] = ButtonPressed;
    if (PrevButtonState[under] != ButtonPressed) DrawButtonLook(under, ButtonPressed);
}

void Ekran_MouseUp(int, int, int x, int y) {
    if (!InButtonRow(y)) {
        Game.ActiveCommand = 0;
        return;
    }
    const int button = ButtonAt(x);
    if (button >= 0) RunCommand(button);
}

void Ekran_DblClick() {
    if (Game.Phase == PhasePlaying && Game.PauseStart == 0) FireShell(-1);
}

void EraseButtonCaption(int button) {
    const int b = ButtonSize;
    const int x = ButtonX[button];
    EkranB.Blit(x, Game.CaptionY, 9 * b, b, Wall, x, Game.CaptionY);
    FrameDirty = 1;
}

void ShowButtonCaption(int button) {
    int id = button;
    if (button == 3 && Game.Paused == 1) id = kContinueText;
    if (button == 4 && SoundMuted == 1) id = kSoundOnText;
    // The play field's own font; wide text draws the same way.
    static const platform::FontSpec font{u"Verdana", 8.0, true};
    platform::DrawText(EkranB, ButtonX[button], Game.CaptionY, TextTable[id], font, kCaptionColour);
    FrameDirty = 1;
}

void SetPause(int mode) {
    if ((mode == 0 || mode == -1) && Game.Phase == PhaseOver) {
        Game.StartMode = NextGame.StartMode;
        StartGame();
        return;
    }
    if (mode == 0) {
        // In a network game the pause key would first close the message box
        // that is showing; the message box comes with network play.
        // While a network game is played it is never paused.
        if (Net.State > 0 && Game.Phase == PhasePlaying && Game.PauseStart == 0) return;
        if (Game.PauseStart == 0) mode = 1;
    }
    if (mode == 1) {
        if (Game.PauseStart == 0) Game.PauseStart = Now;
        Game.Paused = 1;
        Game.ResumeTime = 0;
        ShowWorkCellRow(PauseWorkCell, 1, Game.PauseButtonX);
    } else {
        if (Game.PauseStart == 0) Game.PauseStart = Now;
        Game.ResumeTime = Now;
        Game.Paused = 0;
        ShowWorkCellRow(PauseWorkCell, 0, Game.PauseButtonX);
    }
    // The caption under a hovered Pause button switches with it.
    if (PointerOn(Game.PauseButtonX, Game.SoundButtonX)) {
        EraseButtonCaption(3);
        ShowButtonCaption(3);
    }
}

void ToggleSound() {
    if (SoundMuted == 1) {
        SoundMuted = 0;
        MusicMuted = 0;
        ShowWorkCellRow(SoundWorkCell, 0, Game.SoundButtonX);
    } else {
        SoundMuted = 1;
        StopSoundEffect();
        MusicMuted = 1;
        StopMusic();
        ShowWorkCellRow(SoundWorkCell, 1, Game.SoundButtonX);
    }
    if (PointerOn(Game.SoundButtonX, Game.HelpButtonX)) {
        EraseButtonCaption(4);
        ShowButtonCaption(4);
    }
}

void ToggleNetworkDialog() {
    if (Net.State >= 16) {
        // Leaving a connected network game: the peer is told, and a
        // single-player game follows.
        SendEndMessage(99);
        StartGame();
    }
    if (Game.ActiveCommand == 8) {
        Game.ActiveCommand = 0;
    } else {
        Game.ActiveCommand = 8;
        ShowNetworkDialog();
    }
}
