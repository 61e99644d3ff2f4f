#include "displays/panel.h"

#include <cstddef>
#include <span>
#include <stdexcept>

#include "battlefield/explosions.h"
#include "battlefield/records.h"
#include "core/numbers.h"
#include "game/gamecycle.h"
#include "game/mainwindow.h"
#include "game/state.h"
#include "platform/clock.h"

using core::Floor;
using core::Nearest;
using platform::RasterOp;
using platform::Rnd;

core::FixedArray<std::int32_t, 0, 17> ButtonX;
core::FixedArray<std::int32_t, 0, 3> IconBarrel1, IconBarrel2;
DibInfo DibHeader;
BottomUpPicture Backdrop;

platform::Pixel& BottomUpPicture::At(int x, int y) {
    if (x < 0 || y < 0 || x >= Width || y >= Height)
        throw std::out_of_range("pixel off the picture");
    return Pixels.at(static_cast<std::size_t>(y) * static_cast<std::size_t>(Width) +
                     static_cast<std::size_t>(x));
}

platform::Surface& ButtonSheet() { return ButtonSize == 30 ? Dugmici : DugmiciM; }

void InitPanelIcons() {
    constexpr std::int32_t kBarrel1[4] = {17, 6, 30, 6};
    constexpr std::int32_t kBarrel2[4] = {13, 7, 27, 0};
    for (int i = 0; i < 4; ++i) {
        IconBarrel1[i] = kBarrel1[i];
        IconBarrel2[i] = kBarrel2[i];
    }
}

void MakeBackdrop() { BackdropReady = 1; }  // will blur and light the snapshot in place

namespace {

// Both records: a Same game copies NextGame over Game without building a
// scene, so the layout must survive there.
void SetLayout(std::int32_t GameState::*field, std::int32_t value) {
    Game.*field = value;
    NextGame.*field = value;
}

// The finished battlefield, before the panel, tanks and counters are drawn.
void CaptureBackdrop() {
    const std::int32_t w = Game.FieldWidth, h = Game.FieldHeight;
    DibHeader = DibInfo{};
    DibHeader.Width = w;
    DibHeader.Height = h;
    Backdrop.Width = w > 0 && h > 0 ? w : 0;
    Backdrop.Height = w > 0 && h > 0 ? h : 0;
    Backdrop.Pixels.assign(
        static_cast<std::size_t>(Backdrop.Width) * static_cast<std::size_t>(Backdrop.Height), 0);
    if (Backdrop.Pixels.empty()) return;
    EkranB.ReadDib(0, 0, w, h, platform::DibOrder::BottomUp,
                   std::span<platform::Pixel>(Backdrop.Pixels));
}

// A masked sprite: the mask ANDed in, then the image ORed over it.
void DrawMasked(platform::Surface& to, int dx, int dy, int w, int h, const platform::Surface& from,
                int maskX, int maskY, int imageX, int imageY) {
    to.Blit(dx, dy, w, h, from, maskX, maskY, RasterOp::And);
    to.Blit(dx, dy, w, h, from, imageX, imageY, RasterOp::Paint);
}

// A button cell of the sheet drawn masked at (x, y) of the back buffer.
void DrawButtonCell(platform::Surface& sheet, int cell, int x, int y) {
    const int b = ButtonSize;
    DrawMasked(EkranB, x, y, b, b, sheet, cell * b, 0, cell * b, b);
}

// A two-state button composed over the panel's background at (x, y): row 0
// of the work cell shows `first`, row 1 `second`.
void ComposeWorkCell(platform::Surface& sheet, int work, int first, int second, int x, int y) {
    const int b = ButtonSize;
    for (int row = 0; row < 2; ++row) {
        const int cell = row == 0 ? first : second;
        sheet.Blit(work * b, row * b, b, b, EkranB, x, y);
        DrawMasked(sheet, work * b, row * b, b, b, sheet, cell * b, 0, cell * b, b);
    }
}

void DrawCommandButtons() {
    platform::Surface& sheet = ButtonSheet();
    const int b = ButtonSize;
    const int y = Game.ButtonTop;
    // The sheet cell of each plain button; the Pause and Sound buttons use
    // their work cells.
    constexpr int kCells[9] = {1, 2, 3, -1, -1, 8, 9, 10, 11};
    int x = Game.PanelStartX;
    for (int i = 0; i < 9; ++i, x += b) {
        ButtonX[i] = x;
        if (i == 3) {
            SetLayout(&GameState::PauseButtonX, x);
            ComposeWorkCell(sheet, PauseWorkCell, 4, 5, x, y);
            // A new scene always shows Pause.
            EkranB.Blit(x, y, b, b, sheet, PauseWorkCell * b, 0);
        } else if (i == 4) {
            SetLayout(&GameState::SoundButtonX, x);
            ComposeWorkCell(sheet, SoundWorkCell, 6, 7, x, y);
            EkranB.Blit(x, y, b, b, sheet, SoundWorkCell * b, SoundMuted != 0 ? b : 0);
        } else {
            if (i == 5) SetLayout(&GameState::HelpButtonX, x);
            DrawButtonCell(sheet, kCells[i], x, y);
        }
    }
    ButtonX[9] = x;
}

// Seven statistics slots between the buttons and the border line.
void LayOutStatisticsSlots() {
    const std::int32_t xe = ButtonX[9];
    const std::int32_t a = ButtonSize == 30 ? 130 : 133;
    const std::int32_t s = core::IDiv(Game.BorderX - xe - a, 7);
    const std::int32_t x0 = xe + core::IDiv(s - ButtonSize, 2);
    SetLayout(&GameState::StatColumnStep, s);
    SetLayout(&GameState::PanelStartX, x0);
    SetLayout(&GameState::MoodIconX, x0 + 5 * s);
}

// Sheet coordinates of the tank sprites: 32-pixel columns by tilt class,
// a 30-pixel row per colour kind, the masks 120 pixels lower.
constexpr int kTankColumn = 32, kTankRow = 30, kTankMaskOffset = 120;

// A tank icon of colour row `kind` in tilt class column `column`.
void DrawTankIcon(int x, int y, int kind, int column, int height) {
    const int sx = column * kTankColumn, sy = kind * kTankRow;
    DrawMasked(EkranB, x, y, 31, height, bmpTenkici, sx, sy + kTankMaskOffset, sx, sy);
}

void DrawLine(int x1, int y1, int x2, int y2, platform::Colour colour, int width) {
    EkranB.SetPenWidth(width);
    EkranB.SetPenColour(colour);
    EkranB.MoveTo(x1, y1);
    EkranB.LineTo(x2, y2);
}

// A barrel from a moved start point to the icon table's first point.
void DrawBarrel(int x, int y, const core::FixedArray<std::int32_t, 0, 3>& points, int moveX,
                int moveY, platform::Colour colour) {
    DrawLine(x + points[2] + moveX, y + points[3] + moveY, x + points[0], y + points[1], colour, 2);
}

// A flying shell: a yellow head segment, then a tail in the barrel colour.
void DrawStreak(int x1, int y1, int x2, int y2, int x3, int y3, platform::Colour tail) {
    DrawLine(x1, y1, x2, y2, 0xFFFF, 1);
    DrawLine(x2, y2, x3, y3, tail, 1);
}

// 30 sparks of fire around (cx, cy): 1- or 2-pixel pieces of the fire
// texture scattered left of and below the point.
void DrawSparks(int cx, int cy) {
    for (int k = 0; k < 30; ++k) {
        const int w = Floor(2 * Rnd()) + 1;
        const int h = Floor(2 * Rnd()) + 1;
        const int sx = Floor(Rnd() * (ExplWidth - w)) + 1;
        const int sy = Floor(Rnd() * (ExplHeight - h)) + 1;
        const double r1 = Rnd();
        const double r2 = Rnd();
        const double r3 = Rnd();
        const double r4 = Rnd();
        const int dx = Nearest(cx - r2 * (r1 * 30));
        const int dy = Nearest(r4 * (r3 * 20) + cy);
        EkranB.Blit(dx, dy, w, h, Expl, sx, sy);
    }
}

// Tilt class 0, 7 or 8: level or with the barrel end raised.
int LevelOrRaisedColumn() {
    constexpr int kColumns[3] = {0, 7, 8};
    return kColumns[Floor(3 * Rnd())];
}

// A small face of the sun sheet over its round mask.
void DrawFace(int x, int y, int faceX, int faceY) {
    DrawMasked(EkranB, x, y, 17, 17, bmpSunce, 177, 2, faceX, faceY);
}

void DrawStatisticsIcons() {
    const int s = Game.StatColumnStep, y = Game.ButtonTop;
    const auto slot = [&](int k) { return Game.PanelStartX + k * s; };
    // My shots: my tank level or tilted up (classes 0, 7, 8), firing.
    {
        const int x = slot(0);
        DrawTankIcon(x, y, 0, LevelOrRaisedColumn(), 20);
        DrawBarrel(x, y, IconBarrel2, 0, -5, BarrelColours[0]);
        DrawStreak(x + 33, y - 10, x + 37, y - 13, x + 40, y - 16, BarrelColours[0]);
    }
    // Enemy tanks destroyed: an enemy tank burning.
    {
        const int x = slot(1);
        DrawTankIcon(x, y, 1, LevelOrRaisedColumn(), 20);
        DrawBarrel(x, y, IconBarrel2, -26, 2, BarrelColours[1]);
        DrawSparks(x + 18, y - 3);
    }
    // My marksmanship: the smiling face.
    DrawFace(slot(2), y, 198, 2);
    // My tanks lost: my tank burning.
    {
        const int x = slot(3);
        DrawTankIcon(x, y, 0, Floor(3 * Rnd()), 20);
        DrawBarrel(x, y, IconBarrel1, 0, -6, BarrelColours[0]);
        DrawSparks(x + 27, y - 4);
    }
    // Enemy shots: an enemy tank firing.
    {
        const int x = slot(4);
        DrawTankIcon(x, y, 2, Floor(3 * Rnd()), 17);
        DrawBarrel(x, y, IconBarrel1, -28, -12, BarrelColours[2]);
        DrawStreak(x - 4, y - 11, x - 8, y - 14, x - 11, y - 17, BarrelColours[2]);
    }
    // The mood face starts sad; the status band swaps it as the overall
    // efficiency crosses 50 %. Slot 6 has no icon.
    DrawFace(slot(5), y, 177, 23);
}

}  // namespace

void DrawBottomPanel() {
    CaptureBackdrop();
    DrawCommandButtons();
    LayOutStatisticsSlots();
    DrawStatisticsIcons();
}
