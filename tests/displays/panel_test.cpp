#include "displays/panel.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "battlefield/records.h"
#include "game/gamecycle.h"
#include "game/mainloop.h"
#include "game/mainwindow.h"
#include "game/pictures.h"
#include "game/state.h"
#include "platform/clock.h"
#include "tests/support/headless_field.h"

namespace {

constexpr platform::Colour kRgb = 0xFFFFFF;

class Panel : public ::testing::Test {
protected:
    static void SetUpTestSuite() { LoadPictures(); }
    void TearDown() override { SoundMuted = 0; }

    static void NewGame(int w, int h) {
        AutoPlayTimer = TimerPair{};
        SetUpHeadlessField(w, h, 31);
        Game.StartMode = 0;
        StartGame();
    }
    // The field as it was before the panel was drawn, from the snapshot.
    static platform::Colour Background(int x, int y) {
        return platform::ToColour(Backdrop.At(x, Game.FieldHeight - 1 - y));
    }
    // The masked cell `cell` of `sheet` over the snapshot's B × B square at
    // (x, y): what the panel should have drawn there.
    static platform::Surface Composed(int x, int y, const platform::Surface& sheet, int cell) {
        const int b = ButtonSize;
        platform::Surface want(b, b);
        for (int j = 0; j < b; ++j)
            for (int i = 0; i < b; ++i)
                want.SetPixel(i, j, (Background(x + i, y + j) & sheet.GetPixel(cell * b + i, j)) |
                                        sheet.GetPixel(cell * b + i, b + j));
        return want;
    }
    // A B × B square of a picture.
    static platform::Surface Square(const platform::Surface& from, int x, int y) {
        platform::Surface square(ButtonSize, ButtonSize);
        square.Blit(0, 0, ButtonSize, ButtonSize, from, x, y);
        return square;
    }
    static bool Same(const platform::Surface& a, const platform::Surface& b) {
        for (int j = 0; j < a.Height(); ++j)
            for (int i = 0; i < a.Width(); ++i)
                if (((a.GetPixel(i, j) ^ b.GetPixel(i, j)) & kRgb) != 0) return false;
        return true;
    }
};

TEST_F(Panel, SlotsAndButtonsLieWhereTheFieldWidthPutsThem) {
    struct Case {
        int width, borderX;
        int first, size;  // first button's x, button size
        int step, slot0, mood;
    };
    // 800: (680 − 235 − 133) \ 7 = 44, x0 = 235 + (44 − 25) \ 2.
    // 1280: (1024 − 285 − 130) \ 7 = 87, x0 = 285 + (87 − 30) \ 2.
    // A border line left of the buttons gives a negative step, truncated.
    const Case cases[] = {
        {800, 680, 10, 25, 44, 244, 464},
        {1280, 1024, 15, 30, 87, 313, 748},
        {800, 300, 10, 25, -9, 218, 173},
    };
    for (const Case& c : cases) {
        NewGame(c.width, 600);
        EXPECT_EQ(ButtonSize, c.size);
        Game.BorderX = c.borderX;
        Game.PanelStartX = NextGame.PanelStartX = c.first;
        DrawBottomPanel();
        for (int i = 0; i <= 9; ++i) EXPECT_EQ(ButtonX[i], c.first + i * c.size) << c.width;
        for (const GameState* g : {&Game, &NextGame}) {
            EXPECT_EQ(g->PauseButtonX, ButtonX[3]);
            EXPECT_EQ(g->SoundButtonX, ButtonX[4]);
            EXPECT_EQ(g->HelpButtonX, ButtonX[5]);
            EXPECT_EQ(g->StatColumnStep, c.step) << c.width << " " << c.borderX;
            EXPECT_EQ(g->PanelStartX, c.slot0) << c.width << " " << c.borderX;
            EXPECT_EQ(g->MoodIconX, c.mood) << c.width << " " << c.borderX;
        }
    }
}

TEST_F(Panel, ButtonsAreMaskedOverTheSceneAndTheTwoStateButtonsPrecomposed) {
    for (int width : {800, 1280}) {
        for (int muted : {0, 1}) {
            SoundMuted = muted;
            NewGame(width, 600);
            const platform::Surface& sheet = ButtonSheet();
            ASSERT_GT(sheet.Width(), 0) << "the button sheets are not loaded";
            const int b = ButtonSize, y = Game.ButtonTop;
            constexpr int kCells[9] = {1, 2, 3, -1, -1, 8, 9, 10, 11};
            for (int i = 0; i < 9; ++i) {
                if (kCells[i] < 0) continue;
                const int x = ButtonX[i];
                EXPECT_TRUE(Same(Square(Wall, x, y), Composed(x, y, sheet, kCells[i])))
                    << "button " << i << " at width " << width;
            }
            // The work cells hold both looks over this scene's background at
            // the buttons' places; a new scene shows Pause, and the sound
            // look as the switch stands.
            const int pause = ButtonX[3], sound = ButtonX[4];
            const auto work = [&](int cell, int row) { return Square(sheet, cell * b, row * b); };
            EXPECT_TRUE(Same(work(PauseWorkCell, 0), Composed(pause, y, sheet, 4)));
            EXPECT_TRUE(Same(work(PauseWorkCell, 1), Composed(pause, y, sheet, 5)));
            EXPECT_TRUE(Same(work(SoundWorkCell, 0), Composed(sound, y, sheet, 6)));
            EXPECT_TRUE(Same(work(SoundWorkCell, 1), Composed(sound, y, sheet, 7)));
            EXPECT_TRUE(Same(Square(Wall, pause, y), work(PauseWorkCell, 0)));
            EXPECT_TRUE(Same(Square(Wall, sound, y), work(SoundWorkCell, muted)))
                << "muted " << muted;
        }
    }
}

TEST_F(Panel, SnapshotIsTheFieldBeforeThePanelBottomRowFirst) {
    NewGame(800, 600);
    ASSERT_EQ(Backdrop.Width, 800);
    ASSERT_EQ(Backdrop.Height, 600);
    EXPECT_EQ(DibHeader.Width, 800);
    EXPECT_EQ(DibHeader.Height, 600);  // positive: bottom row first
    EXPECT_EQ(DibHeader.BitCount, 32);
    // Above the icons the scene is exactly what the snapshot holds.
    int wrong = 0;
    for (int y = 0; y < Game.ButtonTop - 20; ++y)
        for (int x = 0; x < 800; ++x)
            if (((Background(x, y) ^ Wall.GetPixel(x, y)) & kRgb) != 0) ++wrong;
    EXPECT_EQ(wrong, 0);
    EXPECT_THROW(Backdrop.At(800, 0), std::out_of_range);

    // A network game's smaller field: the snapshot has the field's size
    // and its bottom row is the field's.
    Game.FieldWidth = 700;
    Game.FieldHeight = 500;
    Game.PanelStartX = 10;
    DrawBottomPanel();
    EXPECT_EQ(Backdrop.Width, 700);
    EXPECT_EQ(Backdrop.Height, 500);
    EXPECT_EQ(DibHeader.Height, 500);
    EXPECT_EQ(platform::ToColour(Backdrop.At(3, 0)) & kRgb, EkranB.GetPixel(3, 499) & kRgb);
}

TEST_F(Panel, StatisticsIcons) {
    NewGame(800, 600);
    const int s = Game.StatColumnStep, y = Game.ButtonTop;
    const auto slot = [&](int k) { return Game.PanelStartX + k * s; };
    const auto at = [](int x, int yy) { return Wall.GetPixel(x, yy) & kRgb; };

    // The two faces over their round mask; the last slot stays empty.
    struct Face {
        int slot, fx, fy;
    };
    for (const Face& f : {Face{2, 198, 2}, Face{5, 177, 23}}) {
        int wrong = 0;
        for (int j = 0; j < 17; ++j)
            for (int i = 0; i < 17; ++i) {
                const bool shape = (bmpSunce.GetPixel(177 + i, 2 + j) & kRgb) == 0;
                const int x = slot(f.slot) + i;
                const platform::Colour want =
                    shape ? bmpSunce.GetPixel(f.fx + i, f.fy + j) : Background(x, y + j);
                if ((at(x, y + j) ^ want) & kRgb) ++wrong;
            }
        EXPECT_EQ(wrong, 0) << "face of slot " << f.slot;
    }
    for (int j = 0; j < 20; ++j)
        for (int i = 0; i < 31; ++i)
            ASSERT_EQ(at(slot(6) + i, y + j), Background(slot(6) + i, y + j) & kRgb);

    // Barrels and the shells' yellow heads where the two firing icons
    // shoot.
    EXPECT_EQ(at(slot(0) + 20, y + 1), BarrelColours[0]);
    EXPECT_EQ(at(slot(0) + 33, y - 10), 0xFFFFu);
    EXPECT_EQ(at(slot(4) + 12, y + 2), BarrelColours[2]);
    EXPECT_EQ(at(slot(4) - 4, y - 11), 0xFFFFu);

    // The tanks: a sprite of the right colour row and tilt classes, with
    // only what the barrel, streak and sparks cover differing.
    struct Tank {
        int slot, kind, height, columns[3], allowed;
    };
    const Tank tanks[] = {
        {0, 0, 20, {0, 7, 8}, 30},
        {1, 1, 20, {0, 7, 8}, 100},
        {3, 0, 20, {0, 1, 2}, 100},
        {4, 2, 17, {0, 1, 2}, 30},
    };
    for (const Tank& t : tanks) {
        int best = 31 * 20;
        for (int column : t.columns) {
            int wrong = 0;
            for (int j = 0; j < t.height; ++j)
                for (int i = 0; i < 31; ++i) {
                    const int sx = 32 * column + i, sy = 30 * t.kind + j;
                    const platform::Colour want =
                        (Background(slot(t.slot) + i, y + j) & bmpTenkici.GetPixel(sx, sy + 120)) |
                        bmpTenkici.GetPixel(sx, sy);
                    if ((at(slot(t.slot) + i, y + j) ^ want) & kRgb) ++wrong;
                }
            if (wrong < best) best = wrong;
        }
        EXPECT_LE(best, t.allowed) << "tank of slot " << t.slot;
    }
}

}  // namespace
