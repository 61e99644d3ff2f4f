#include "game/pictures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "battlefield/records.h"
#include "battlefield/sun.h"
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

// A picture's pixel without byte 3.
platform::Colour Px(const Surface& s, int x, int y) { return s.GetPixel(x, y) & 0xFFFFFFu; }

struct Rect {
    int x, y, w, h;
};

bool Holds(const Surface& s, Rect r) {
    return r.x >= 0 && r.y >= 0 && r.w > 0 && r.h > 0 && r.x + r.w <= s.Width() &&
           r.y + r.h <= s.Height();
}

// The mask at (mx, my) is black exactly where the image is not, white
// elsewhere, so AND then OR shows the shape over any background; and the
// shape is not empty.
void ExpectMaskedImage(const Surface& s, Rect image, int mx, int my) {
    ASSERT_TRUE(Holds(s, image));
    ASSERT_TRUE(Holds(s, {mx, my, image.w, image.h}));
    int shape = 0;
    for (int y = 0; y < image.h; ++y)
        for (int x = 0; x < image.w; ++x) {
            const platform::Colour m = Px(s, mx + x, my + y);
            ASSERT_TRUE(m == Black || m == White) << x << ", " << y;
            ASSERT_EQ(m == White, Px(s, image.x + x, image.y + y) == Black) << x << ", " << y;
            shape += m == Black;
        }
    EXPECT_GT(shape, 0);
}

int Brightness(platform::Colour c) { return (c & 0xFF) + (c >> 8 & 0xFF) + (c >> 16 & 0xFF); }

struct ButtonSheet {
    const char* name;
    int size;
};
constexpr ButtonSheet ButtonSheets[] = {{"Dugmici", 30}, {"DugmiciM", 25}};
constexpr int ButtonCells = 14, FirstCommandCell = 1, LastCommandCell = 11;

TEST(ButtonSheets, CommandCellsAreMaskedImages) {
    for (auto [name, b] : ButtonSheets) {
        SCOPED_TRACE(name);
        const Surface s = Committed(name);
        ASSERT_EQ(s.Width(), ButtonCells * b);
        ASSERT_EQ(s.Height(), 2 * b);
        for (int cell = FirstCommandCell; cell <= LastCommandCell; ++cell) {
            SCOPED_TRACE(cell);
            ExpectMaskedImage(s, {cell * b, b, b, b}, cell * b, 0);
        }
    }
}

TEST(ButtonSheets, FacesDifferOnlyWhereHoverAndPressKeepThem) {
    // Hovered, a face is shown from (3, 3), pressed from (1, 1), B - 5 wide
    // inside a frame: only its square 3..B-5 is seen in every look. Outside
    // it all buttons must be the same bare plate (a symbol there would be
    // cut off); inside, no two commands may look alike.
    for (auto [name, b] : ButtonSheets) {
        SCOPED_TRACE(name);
        const Surface s = Committed(name);
        const int side = b;  // clang 14 cannot capture a structured binding
        const auto seen = [side](int x, int y) { return x >= 3 && y >= 3 && x <= side - 5 && y <= side - 5; };
        for (int cell = FirstCommandCell + 1; cell <= LastCommandCell; ++cell)
            for (int y = 0; y < 2 * b; ++y)
                for (int x = 0; x < b; ++x)
                    if (!seen(x, y % b)) {
                        ASSERT_EQ(Px(s, cell * b + x, y), Px(s, FirstCommandCell * b + x, y))
                            << "cell " << cell << " at " << x << ", " << y;
                    }
        for (int a = FirstCommandCell; a <= LastCommandCell; ++a)
            for (int c = a + 1; c <= LastCommandCell; ++c) {
                bool differ = false;
                for (int y = 3; y <= b - 5 && !differ; ++y)
                    for (int x = 3; x <= b - 5 && !differ; ++x)
                        differ = Px(s, a * b + x, b + y) != Px(s, c * b + x, b + y);
                EXPECT_TRUE(differ) << "cells " << a << " and " << c;
            }
    }
}

TEST(ButtonSheets, HoverFrameIsRaisedAndPressedFrameSunken) {
    for (auto [name, b] : ButtonSheets) {
        SCOPED_TRACE(name);
        const Surface s = Committed(name);
        for (int row = 0; row < 2; ++row) {
            const int top = row * b, mid = b / 2;
            const int upperLeft = Brightness(Px(s, 0, top + mid)) + Brightness(Px(s, mid, top));
            const int lowerRight = Brightness(Px(s, b - 1, top + mid)) + Brightness(Px(s, mid, top + b - 1));
            EXPECT_EQ(upperLeft > lowerRight, row == 0) << "row " << row;
            // Frames are copied whole, so the border that shows must not be black.
            for (int y = 0; y < b; ++y)
                for (int x = 0; x < b; ++x)
                    if (x < 2 || y < 2 || x >= b - 3 || y >= b - 3) {
                        ASSERT_NE(Px(s, x, top + y), Black) << x << ", " << y << " row " << row;
                    }
        }
    }
}

// The sun sheet, read as the sun frame reads it: the ray table as the window
// set-up fills it, the 21 × 21 faces ORed over the disc's mask, which the sun
// frame draws at (25, 21), so the disc's middle is (35, 31).
class SunSheet : public ::testing::Test {
protected:
    static constexpr int Face = 21, DiscX = 25, DiscY = 21, MiddleX = DiscX + 10, MiddleY = DiscY + 10;
    static constexpr int MaskX = 28, MaskY = 21;
    static void SetUpTestSuite() {
        InitSunRays();
        sheet = Committed("bmpSunce");
    }
    // Every face the sun frame may show: seven plain, three happy, three sad.
    static std::vector<std::pair<int, int>> Faces() {
        std::vector<std::pair<int, int>> faces;
        for (int i = 0; i < 7; ++i) faces.emplace_back(21 * i + 28, 0);
        for (int i = 0; i < 3; ++i) faces.emplace_back(21 * i + 49, 21);
        for (int i = 0; i < 3; ++i) faces.emplace_back(21 * i + 112, 21);
        return faces;
    }
    // Whether the disc covers a point of the sun picture.
    static bool OnDisc(int x, int y) {
        const int fx = x - DiscX, fy = y - DiscY;
        return fx >= 0 && fy >= 0 && fx < Face && fy < Face && Px(sheet, MaskX + fx, MaskY + fy) == Black;
    }
    static inline Surface sheet;
};

TEST_F(SunSheet, FacesRaysAndPanelFacesAreMaskedImages) {
    ASSERT_EQ(sheet.Width(), 215);
    ASSERT_EQ(sheet.Height(), 42);
    for (auto [x, y] : Faces()) {
        SCOPED_TRACE(testing::Message() << "face " << x << ", " << y);
        ExpectMaskedImage(sheet, {x, y, Face, Face}, MaskX, MaskY);
    }
    for (int ray = 1; ray <= 8; ++ray) {
        const SunRay& r = SunRays[ray];
        SCOPED_TRACE(testing::Message() << "ray " << ray);
        if (r.MaskY >= 1) {
            ExpectMaskedImage(sheet, {r.SrcX, r.SrcY, r.Width, r.Height}, r.SrcX, r.MaskY);
        } else {
            // Copied without a mask: a black pixel would show as black.
            ASSERT_TRUE(Holds(sheet, {r.SrcX, r.SrcY, r.Width, r.Height}));
            for (int y = 0; y < r.Height; ++y)
                for (int x = 0; x < r.Width; ++x)
                    ASSERT_NE(Px(sheet, r.SrcX + x, r.SrcY + y), Black) << x << ", " << y;
        }
    }
    // The bottom panel's small faces share one mask.
    for (auto [x, y] : {std::pair{198, 2}, std::pair{177, 23}, std::pair{198, 23}}) {
        SCOPED_TRACE(testing::Message() << "small face " << x << ", " << y);
        ExpectMaskedImage(sheet, {x, y, 17, 17}, 177, 2);
    }
}

TEST_F(SunSheet, RaysLieOnTheLinesThroughTheDiscsMiddle) {
    // The disc is round about its middle pixel.
    for (int y = 0; y < Face; ++y)
        for (int x = 0; x < Face; ++x) {
            const bool black = Px(sheet, MaskX + x, MaskY + y) == Black;
            ASSERT_EQ(black, Px(sheet, MaskX + Face - 1 - x, MaskY + y) == Black) << x << ", " << y;
            ASSERT_EQ(black, Px(sheet, MaskX + x, MaskY + Face - 1 - y) == Black) << x << ", " << y;
            ASSERT_EQ(black, Px(sheet, MaskX + y, MaskY + x) == Black) << x << ", " << y;
        }
    // At full length every ray pixel lies on its line, off the disc. (The
    // shortened rays are parts of the same cells moved along that line.)
    for (int ray = 1; ray <= 8; ++ray) {
        const SunRay& r = SunRays[ray];
        for (int y = 0; y < r.Height; ++y)
            for (int x = 0; x < r.Width; ++x) {
                if (Px(sheet, r.SrcX + x, r.SrcY + y) == Black) continue;
                const int px = r.DestX + x, py = r.DestY + y, dx = px - MiddleX, dy = py - MiddleY;
                const int off = ray <= 2 ? dx : ray <= 4 ? dy : ray <= 6 ? dx - dy : dx + dy;
                EXPECT_LE(std::abs(off), 1) << "ray " << ray << " at " << px << ", " << py;
                EXPECT_FALSE(OnDisc(px, py)) << "ray " << ray << " at " << px << ", " << py;
            }
    }
}

// A piece of the sheet copied over a face: source (sx, sy), w × h, to (dx, dy)
// of the sun picture.
struct Patch {
    int sx, sy, w, h, dx, dy;
};

TEST_F(SunSheet, EyelidsCloseTheHappyFacesEyes) {
    // Closing one eye copies a 4 × 3 lid over it, closing both a 13 × 3 strip
    // over both; the lids are skin.
    const Patch oneEye[] = {{35, 9, 4, 3, 37, 26}, {35, 9, 4, 3, 29, 26}};
    const Patch bothEyes{35, 9, 13, 3, 29, 26};
    const platform::Colour skin = Px(sheet, bothEyes.sx, bothEyes.sy);
    for (int y = 0; y < bothEyes.h; ++y)
        for (int x = 0; x < bothEyes.w; ++x) {
            ASSERT_EQ(Px(sheet, bothEyes.sx + x, bothEyes.sy + y), skin) << x << ", " << y;
            ASSERT_TRUE(OnDisc(bothEyes.dx + x, bothEyes.dy + y)) << x << ", " << y;
        }
    for (int i = 0; i < 3; ++i) {
        const int fx = 21 * i + 49, fy = 21;
        SCOPED_TRACE(testing::Message() << "happy face " << i);
        const auto face = [&](int x, int y) { return Px(sheet, fx + x - DiscX, fy + y - DiscY); };
        // There is an eye under each lid, and none of it shows around the
        // lid: a closed eye leaves skin all round.
        for (const Patch& e : oneEye) {
            bool eye = false;
            for (int y = e.dy - 1; y <= e.dy + e.h; ++y)
                for (int x = e.dx - 1; x <= e.dx + e.w; ++x) {
                    const bool under = x >= e.dx && x < e.dx + e.w && y >= e.dy && y < e.dy + e.h;
                    if (under) {
                        eye |= face(x, y) != skin;
                    } else {
                        EXPECT_EQ(face(x, y), skin) << "beside the lid at " << x << ", " << y;
                    }
                }
            EXPECT_TRUE(eye) << "no eye under the lid at " << e.dx << ", " << e.dy;
        }
        // Between the eyes the strip that closes both changes nothing.
        for (int x = oneEye[1].dx + oneEye[1].w; x < oneEye[0].dx; ++x)
            for (int y = bothEyes.dy; y < bothEyes.dy + bothEyes.h; ++y)
                EXPECT_EQ(face(x, y), skin) << x << ", " << y;
    }
}

TEST_F(SunSheet, MouthStripReachesTheGrinRowByRow) {
    // The last four frames of a happy spell show the first happy face with
    // 1 to 4 rows of the strip over it; each row must land on the mouth.
    const Patch strip{32, 7, 16, 4, 28, 31};
    const int fx = 49, fy = 21;
    for (int y = 0; y < strip.h; ++y) {
        bool changes = false;
        for (int x = 0; x < strip.w; ++x) {
            const int px = strip.dx + x, py = strip.dy + y;
            const platform::Colour s = Px(sheet, strip.sx + x, strip.sy + y);
            EXPECT_TRUE(OnDisc(px, py)) << px << ", " << py;
            EXPECT_NE(s, Black) << x << ", " << y;
            changes |= s != Px(sheet, fx + px - DiscX, fy + py - DiscY);
        }
        EXPECT_TRUE(changes) << "strip row " << y;
    }
}

TEST(WindowIcon, ComesInTwoSizes) {
    for (int size : {32, 64}) {
        const Surface icon = Committed(("WindowIcon" + std::to_string(size)).c_str());
        EXPECT_EQ(icon.Width(), size);
        EXPECT_EQ(icon.Height(), size);
    }
}

TEST(LoadPictures, FillsThePicturesFromTheirResources) {
    const std::pair<const char*, Surface*> pictures[] = {{"bmpTenkici", &bmpTenkici}, {"Expl", &Expl},
                                                         {"Dugmici", &Dugmici},       {"DugmiciM", &DugmiciM},
                                                         {"bmpSunce", &bmpSunce}};
    for (auto [name, picture] : pictures) picture->Resize(3, 3);
    LoadPictures();
    for (auto [name, picture] : pictures) {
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
