#include "game/pictures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "battlefield/records.h"
#include "game/mainwindow.h"
#include "platform/bmp.h"
#include "platform/resources.h"

namespace {

using platform::Surface;

constexpr platform::Colour Black = 0, White = 0xFFFFFF;
constexpr int CellW = 32, CellH = 30, Kinds = 4, Classes = 9;
constexpr int MaskDy = 120, StripX = 290, StripW = 6;

// A committed picture, decoded from the source tree.
Surface Committed(const char* name) {
    const auto file = std::filesystem::path(__FILE__).parent_path() / "../../assets/pictures" /
                      (std::string(name) + ".bmp");
    std::ifstream in(file, std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                          std::istreambuf_iterator<char>()};
    Surface s;
    EXPECT_TRUE(platform::DecodeBmp(bytes, s)) << file;
    return s;
}

class SpriteSheet : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        InitBattlefieldTables();
        sheet = Committed("bmpTenkici");
    }
    static bool Shape(int x, int y) { return sheet.GetPixel(x, y + MaskDy) == Black; }
    // Where a mask may be black: inside a cell's hit box, which starts at the
    // cell's corner, or on a shell of a shell-bar strip (3 rows of every 5,
    // six shells).
    static bool MayBeShape(int x, int y) {
        const int row = y % CellH;
        if (x >= StripX) return row < 28 && row % 5 < 3;
        if (x >= CellW * Classes) return false;
        const TiltEntry& t = TiltTable[x / CellW];
        return x % CellW < t.BoxWidth && row < t.BoxHeight;
    }
    static inline Surface sheet;
};

TEST_F(SpriteSheet, MasksAreExactComplementsOfTheImages) {
    ASSERT_EQ(sheet.Width(), StripX + StripW);
    ASSERT_EQ(sheet.Height(), 2 * MaskDy);
    for (int y = 0; y < MaskDy; ++y)
        for (int x = 0; x < sheet.Width(); ++x) {
            const platform::Colour m = sheet.GetPixel(x, y + MaskDy);
            ASSERT_TRUE(m == Black || m == White) << x << ", " << y;
            // AND then OR shows the background wherever the mask is white.
            if (m == White) {
                ASSERT_EQ(sheet.GetPixel(x, y), Black) << x << ", " << y;
            } else {
                ASSERT_TRUE(MayBeShape(x, y)) << x << ", " << y;
            }
        }
}

TEST_F(SpriteSheet, EveryTankHasItsTurretAtThePivot) {
    for (int kind = 0; kind < Kinds; ++kind)
        for (int t = 0; t < Classes; ++t) {
            const TiltEntry& e = TiltTable[t];
            const int x = CellW * t, y = CellH * kind;
            EXPECT_TRUE(Shape(x + e.PivotX, y + e.PivotY)) << "kind " << kind << " class " << t;
            EXPECT_NE(sheet.GetPixel(x + e.PivotX, y + e.PivotY), Black);
        }
}

TEST_F(SpriteSheet, ShellBarShowsOneShellPerFiveRows) {
    // The bar of n shells is the strip's top 5n - 2 rows: whole shells only.
    for (int kind = 0; kind < Kinds; ++kind)
        for (int row = 0; row < CellH; ++row) {
            bool any = false;
            for (int dx = 0; dx < StripW; ++dx) any |= Shape(StripX + dx, CellH * kind + row);
            EXPECT_EQ(any, row < 28 && row % 5 < 3) << "kind " << kind << " row " << row;
        }
}

TEST(FireTexture, IsFireEverywhere) {
    const Surface expl = Committed("Expl");
    ASSERT_EQ(expl.Width(), 45);
    ASSERT_EQ(expl.Height(), 25);
    // Any chip may be cut from it: no pixel may be black.
    for (int y = 0; y < 25; ++y)
        for (int x = 0; x < 45; ++x) ASSERT_NE(expl.GetPixel(x, y), Black) << x << ", " << y;
}

TEST(LoadPictures, FillsThePicturesFromTheirResources) {
    bmpTenkici.Resize(3, 3);
    Expl.Resize(3, 3);
    LoadPictures();
    for (auto [name, picture] : {std::pair{"bmpTenkici", &bmpTenkici}, std::pair{"Expl", &Expl}}) {
        SCOPED_TRACE(name);
        if (platform::LoadResource("PICTURE", name).empty()) {
            EXPECT_EQ(picture->Width(), 0);
            continue;
        }
        const Surface file = Committed(name);
        ASSERT_EQ(picture->Width(), file.Width());
        ASSERT_EQ(picture->Height(), file.Height());
        EXPECT_TRUE(std::equal(file.Pixels(), file.Pixels() + file.Width() * file.Height(),
                               picture->Pixels()));
    }
}

}  // namespace
