#include "game/commands.h"

#include <gtest/gtest.h>

#include "battlefield/records.h"
#include "displays/panel.h"
#include "game/gamecycle.h"
#include "game/keyboard.h"
#include "game/mainloop.h"
#include "game/mainwindow.h"
#include "game/pictures.h"
#include "game/state.h"
#include "network/netstate.h"
#include "platform/clock.h"
#include "platform/window.h"
#include "tests/fonts/pinned.h"
#include "tests/support/headless_field.h"

namespace {

constexpr platform::Colour kRgb = 0xFFFFFF;
constexpr int kLeft = platform::LeftButton, kRight = platform::RightButton,
              kMiddle = platform::MiddleButton;
constexpr int kShift = platform::ShiftBit, kCtrl = platform::CtrlBit, kAlt = platform::AltBit;

class Commands : public ::testing::Test {
protected:
    static void SetUpTestSuite() { LoadPictures(); }
    void SetUp() override {
        AutoPlayTimer = TimerPair{};
        platform::SetManualClock(100000);
        SetUpHeadlessField(800, 600, 11);
        SoundMuted = MusicMuted = 0;
        Game.StartMode = 0;
        StartGame();
        ButtonState.Clear();
        PrevButtonState.Clear();
    }
    void TearDown() override {
        platform::ClearManualClock();
        Net = NetworkState{};
        SoundMuted = MusicMuted = 0;
    }

    static int RowY() { return Game.ButtonTop + 5; }
    static int On(int button) { return ButtonX[button] + 5; }

    // Pixels that differ between the w × h areas of two pictures.
    static int Differences(const platform::Surface& a, int ax, int ay, const platform::Surface& b,
                           int bx, int by, int w, int h) {
        int n = 0;
        for (int j = 0; j < h; ++j)
            for (int i = 0; i < w; ++i)
                if ((a.GetPixel(ax + i, ay + j) ^ b.GetPixel(bx + i, by + j)) & kRgb) ++n;
        return n;
    }
    // How far the back buffer's caption strip differs from `from`, left of
    // the statistics (whose numbers the status band redraws).
    static int CaptionInk(const platform::Surface& from = Wall) {
        return Differences(EkranB, 0, Game.CaptionY, from, 0, Game.CaptionY, Game.PanelStartX,
                           ButtonSize);
    }
    // Pixels of the button's square that differ between the back buffer and
    // `from`.
    static int SquareChanges(int button, const platform::Surface& from) {
        const int b = ButtonSize, x = ButtonX[button], y = Game.ButtonTop;
        return Differences(EkranB, x, y, from, x, y, b, b);
    }
    // Pixels of the button's square in the back buffer that don't show the
    // look: plain is the background; hover and pressed are the sheet's frame
    // with the face from the background moved up-left or down-right.
    static int WrongLook(int button, std::int32_t look) {
        const int b = ButtonSize, x = ButtonX[button], y = Game.ButtonTop;
        const int shift = look == ButtonHover ? 1 : -1;
        int n = 0;
        for (int j = 0; j < b; ++j)
            for (int i = 0; i < b; ++i) {
                const bool face = i >= 2 && j >= 2 && i < b - 3 && j < b - 3;
                platform::Colour want;
                if (look == ButtonPlain) {
                    want = Wall.GetPixel(x + i, y + j);
                } else if (face) {
                    want = Wall.GetPixel(x + i + shift, y + j + shift);
                } else {
                    want = ButtonSheet().GetPixel(i, look == ButtonHover ? j : b + j);
                }
                if ((EkranB.GetPixel(x + i, y + j) ^ want) & kRgb) ++n;
            }
        return n;
    }
    // Differences between the button's square in `picture` and row `row` of
    // a work cell.
    static int WrongWorkCell(const platform::Surface& picture, int button, int cell, int row) {
        const int b = ButtonSize;
        const int x = ButtonX[button], y = Game.ButtonTop;
        return Differences(picture, x, y, ButtonSheet(), cell * b, row * b, b, b);
    }
};

TEST_F(Commands, HoverShowsTheFrameTheRaisedFaceAndTheCaption) {
    ASSERT_GT(ButtonSheet().Width(), 0) << "the button sheets are not loaded";
    Ekran_MouseMove(0, 0, On(1), RowY());
    EXPECT_EQ(ButtonState[1], ButtonHover);
    EXPECT_EQ(WrongLook(1, ButtonHover), 0);
    EXPECT_GT(CaptionInk(), 20);
    EXPECT_EQ(FrameDirty, 1);
    // On the row the barrels point at the middle of the field.
    EXPECT_EQ(AimX, Game.HalfWidth);
    EXPECT_EQ(AimY, Game.HalfHeight);

    // To the next button: the first is plain again, the second hovers.
    Ekran_MouseMove(0, 0, On(2), RowY());
    EXPECT_EQ(WrongLook(1, ButtonPlain), 0);
    EXPECT_EQ(WrongLook(2, ButtonHover), 0);
    EXPECT_GT(CaptionInk(), 20);

    // Just above the row: look and caption are gone; the pointer aims.
    TankStepTimer.Period = 0;
    Ekran_MouseMove(0, 0, 300, Game.ButtonTop - 4);
    EXPECT_EQ(WrongLook(2, ButtonPlain), 0);
    EXPECT_EQ(CaptionInk(), 0);
    EXPECT_EQ(AimX, 300);
    EXPECT_EQ(AimY, Game.ButtonTop - 4);
    EXPECT_EQ(PointerX, 300);
    EXPECT_EQ(TankStepTimer.Period, 100);
}

TEST_F(Commands, PressShowsTheSunkenLookAndReleaseRunsTheCommand) {
    Ekran_MouseDown(kLeft, 0, On(3), RowY());
    EXPECT_EQ(ButtonState[3], ButtonPressed);
    EXPECT_EQ(WrongLook(3, ButtonPressed), 0);
    EXPECT_EQ(CaptionInk(), 0);  // a press writes no caption
    EXPECT_EQ(Game.Paused, 0);   // nothing runs before the release

    const platform::Surface pressed = EkranB;
    Ekran_MouseUp(kLeft, 0, On(3), RowY());
    EXPECT_EQ(Game.ActiveCommand, 4);
    EXPECT_EQ(Game.Paused, 1);
    // The background shows Continue; the back buffer keeps the pressed look
    // until the pointer moves.
    EXPECT_EQ(WrongWorkCell(Wall, 3, PauseWorkCell, 1), 0);
    EXPECT_EQ(SquareChanges(3, pressed), 0);

    // Beside the buttons within the row: nothing; above the row: the last
    // command is forgotten.
    Ekran_MouseUp(kLeft, 0, ButtonX[9] + 5, RowY());
    EXPECT_EQ(Game.ActiveCommand, 4);
    Ekran_MouseUp(kLeft, 0, 300, 100);
    EXPECT_EQ(Game.ActiveCommand, 0);
}

TEST_F(Commands, DialogButtonsToggleAndEndUnloads) {
    struct Case {
        int button;
        std::int32_t command;
    };
    for (const Case& c : {Case{5, 6}, Case{6, 7}, Case{7, 8}}) {
        Game.ActiveCommand = 0;
        Ekran_MouseUp(kLeft, 0, On(c.button), RowY());
        EXPECT_EQ(Game.ActiveCommand, c.command) << c.button;
        // The second click finds the dialog closed by the focus change.
        Ekran_MouseUp(kLeft, 0, On(c.button), RowY());
        EXPECT_EQ(Game.ActiveCommand, 0) << c.button;
    }
    // Same Game: a fresh record on the same terrain.
    Game.MyShots = 5;
    const std::int32_t surface = Terrain[400].SurfaceY;
    Ekran_MouseUp(kLeft, 0, On(2), RowY());
    EXPECT_EQ(Game.MyShots, 0);
    EXPECT_EQ(Terrain[400].SurfaceY, surface);

    Ekran_MouseUp(kLeft, 0, On(8), RowY());
    EXPECT_TRUE(frmMain.Ending());
}

TEST_F(Commands, MouseShotsTakeTheirFlagsFromKeyModesAndHeldKeys) {
    struct Case {
        int button, shift;
        std::int32_t ctrlMode, shiftMode, direct, computer;
    };
    const Case cases[] = {
        {kLeft, 0, 0, 0, 1, 1},          {kLeft, kCtrl | kShift, 1, 1, 0, 0},
        {kLeft, kCtrl, 2, 2, 1, 0},      {kLeft, kShift, 2, 2, 0, 1},
        {kRight, 0, 0, 0, 0, 1},         {kRight, kCtrl, 1, 0, 1, 1},
        {kRight, kCtrl, 2, 2, 0, 0},     {kRight, 0, 2, 2, 1, 0},
        {kMiddle, kShift, 1, 1, 1, 1},
    };
    Ekran_MouseMove(0, 0, 600, 200);
    for (const Case& c : cases) {
        Game.CtrlKeyMode = c.ctrlMode;
        Game.ShiftKeyMode = c.shiftMode;
        Tanks[0].ShellsLoaded = 5;
        const std::int32_t shots = Game.MyShots;
        Ekran_MouseDown(c.button, c.shift, 600, 200);
        EXPECT_EQ(DirectAim, c.direct) << c.button << "/" << c.shift;
        EXPECT_EQ(AimingComputer, c.computer) << c.button << "/" << c.shift;
        EXPECT_EQ(Game.MyShots, shots + 1) << c.button << "/" << c.shift;
    }
    Tanks[0].ShellsLoaded = 5;
    std::int32_t shots = Game.MyShots;
    Ekran_DblClick();
    EXPECT_EQ(Game.MyShots, ++shots);

    // No shot with Alt (it hides the game), while paused, or once decided.
    Ekran_MouseDown(kLeft, kAlt, 600, 200);
    Game.PauseStart = 5;
    Ekran_MouseDown(kLeft, 0, 600, 200);
    Ekran_DblClick();
    Game.PauseStart = 0;
    Game.Phase = PhaseDecided;
    Ekran_MouseDown(kLeft, 0, 600, 200);
    EXPECT_EQ(Game.MyShots, shots);
}

TEST_F(Commands, PauseAndResumeMoveTheClocksOnThroughTheMainLoop) {
    RunPass();
    const std::int32_t start = Game.StartTime;
    Ekran_MouseMove(0, 0, On(3), RowY());  // the pointer rests on Pause
    const platform::Surface before = EkranB;
    SetPause(0);
    EXPECT_EQ(Game.PauseStart, 100000);
    EXPECT_EQ(Game.Paused, 1);
    EXPECT_EQ(WrongWorkCell(Wall, 3, PauseWorkCell, 1), 0);
    EXPECT_EQ(WrongWorkCell(EkranB, 3, PauseWorkCell, 1), 0);
    // The caption under the pointer now reads Continue.
    EXPECT_GT(CaptionInk(before), 0);

    platform::SetManualClock(103000);
    RunPass();
    SetPause(1);  // already paused: the pause keeps its start
    EXPECT_EQ(Game.PauseStart, 100000);
    SetPause(0);
    EXPECT_EQ(Game.ResumeTime, 103000);
    EXPECT_EQ(Game.Paused, 0);
    EXPECT_EQ(WrongWorkCell(Wall, 3, PauseWorkCell, 0), 0);
    RunPass();
    EXPECT_EQ(Game.StartTime, start + 3000);
    EXPECT_EQ(Game.PauseStart, 0);
    EXPECT_EQ(Game.ResumeTime, 0);

    // Resuming a running game is a pause of no length.
    SetPause(-1);
    EXPECT_EQ(Game.PauseStart, 103000);
    EXPECT_EQ(Game.ResumeTime, 103000);
}

TEST_F(Commands, PauseAfterTheGameIsOverStartsANewGame) {
    for (int mode : {0, -1}) {
        Game.Phase = PhaseOver;
        Game.MyShots = 7;
        SetPause(mode);
        EXPECT_EQ(Game.Phase, PhasePlaying) << mode;
        EXPECT_EQ(Game.MyShots, 0) << mode;
        EXPECT_EQ(Game.PauseStart, 0) << mode;
    }
    Game.Phase = PhaseOver;
    SetPause(1);
    EXPECT_EQ(Game.Phase, PhaseOver);
    EXPECT_EQ(Game.Paused, 1);

    // A network game being played is never paused, but a paused one resumes.
    Game.Phase = PhasePlaying;
    Game.PauseStart = 0;
    Net.State = 16;
    SetPause(0);
    EXPECT_EQ(Game.PauseStart, 0);
    Game.PauseStart = Now;
    SetPause(0);
    EXPECT_EQ(Game.ResumeTime, Now);
}

TEST_F(Commands, SoundSwitchesEffectsAndMusicAndTheButton) {
    Ekran_MouseMove(0, 0, On(4), RowY());
    const platform::Surface before = EkranB;
    ToggleSound();
    EXPECT_EQ(SoundMuted, 1);
    EXPECT_EQ(MusicMuted, 1);
    EXPECT_EQ(WrongWorkCell(Wall, 4, SoundWorkCell, 1), 0);
    EXPECT_EQ(WrongWorkCell(EkranB, 4, SoundWorkCell, 1), 0);
    // "Sound off" became "Sound on" under the pointer.
    EXPECT_GT(CaptionInk(before), 0);

    // Clicked: the background changes, the back buffer keeps the look.
    Ekran_MouseDown(kLeft, 0, On(4), RowY());
    const platform::Surface pressed = EkranB;
    Ekran_MouseUp(kLeft, 0, On(4), RowY());
    EXPECT_EQ(Game.ActiveCommand, 5);
    EXPECT_EQ(SoundMuted, 0);
    EXPECT_EQ(MusicMuted, 0);
    EXPECT_EQ(WrongWorkCell(Wall, 4, SoundWorkCell, 0), 0);
    EXPECT_EQ(SquareChanges(4, pressed), 0);
}

}  // namespace
