/*
 * Tests font lookup, glyph coverage, text measuring and text drawing against the fonts installed
 * where the tests run. A requested face first resolves to a drawing family: itself if installed, a
 * look-alike for certain Windows faces, or else the default face. Coverage, extents and drawing
 * are then expected to follow that family. The default face must be present; checks on other
 * families are skipped when those are missing, with a minimum count so that the look-alike test
 * cannot pass without testing.
 */
#include "platform/fonts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>
#include <string>

#include "core/utf.h"
#include "platform/surface.h"
#include "tests/fonts/pinned.h"

namespace platform {
namespace {

// The three colour bytes of a Pixel; its complement picks out byte 3.
constexpr Pixel Bits = 0x00FFFFFFu;
const std::u16string Default = DefaultFontFace;

bool Listed(const std::u16string& family) {
    const auto& list = InstalledFontFamilies();
    // Compares the exact spelling, unlike IsFontInstalled, which ignores letter case.
    return std::find(list.begin(), list.end(), family) != list.end();
}

std::string Narrow(const std::u16string& s) { return core::Utf16ToUtf8(s); }

// Style fields not named here keep the defaults of FontSpec, so tests set bold, italic or
// antialias on the returned copy.
FontSpec Face(std::u16string face, double points = 12.0) {
    FontSpec spec;
    spec.face = std::move(face);
    spec.points = points;
    return spec;
}

std::string Lower(const std::u16string& s) {
    std::string n = Narrow(s);
    // The parameter is unsigned char because std::tolower is undefined for negative values, which
    // UTF-8 bytes above 127 can be as plain char.
    std::transform(n.begin(), n.end(), n.begin(), [](unsigned char c) { return std::tolower(c); });
    return n;
}

TEST(InstalledFonts, ListedOnceInNameOrderWithoutFoundriesOrGenericNames) {
    // If the font configuration is not pinned, the test ends here, before it judges the list.
    ASSERT_TRUE(testfonts::ConfigurationPinned);
    const auto& list = InstalledFontFamilies();
    ASSERT_TRUE(Listed(Default)) << "the default face must be installed";
    std::vector<std::string> folded;
    for (const std::u16string& family : list) {
        const std::string name = Narrow(family);
        EXPECT_FALSE(name.empty());
        // A bracketed suffix, as in "Name [Foundry]", is how a foundry is told apart in a family
        // name; the list must give the bare family.
        EXPECT_EQ(name.find(" ["), std::string::npos) << name;
        EXPECT_NE(name, "Sans Serif");
        EXPECT_TRUE(IsFontInstalled(family)) << name;
        folded.push_back(Lower(family));
    }
    EXPECT_TRUE(std::is_sorted(folded.begin(), folded.end()));
    // adjacent_find sees neighbours only, which is enough once the list is sorted. Working on the
    // lower-case names also catches a family listed under two spellings.
    EXPECT_EQ(std::adjacent_find(folded.begin(), folded.end()), folded.end()) << "a family listed twice";
}

TEST(InstalledFonts, WindowsFacesStandForTheirInstalledLookAlikes) {
    struct Case {
        std::u16string face, lookAlike;
    };
    const Case cases[] = {
        {u"Arial", u"Liberation Sans"},           {u"Times New Roman", u"Liberation Serif"},
        {u"Courier New", u"Liberation Mono"},     {u"Arial Narrow", u"Liberation Sans Narrow"},
        {u"Verdana", u"DejaVu Sans"},             {u"Tahoma", u"DejaVu Sans"},
        {u"Georgia", u"DejaVu Serif"},            {u"Lucida Console", u"DejaVu Sans Mono"},
        {u"Bookman Old Style", u"URW Bookman"},   {u"Monotype Corsiva", u"Z003"},
    };
    int checked = 0;
    for (const Case& c : cases) {
        // Without its look-alike a row has nothing to resolve to. The count checked after the loop
        // keeps the test from passing with every row skipped.
        if (!Listed(c.lookAlike)) continue;
        ++checked;
        EXPECT_TRUE(Listed(c.face)) << Narrow(c.face);
        // Holds where the Windows face itself is absent, since an installed family would be drawn
        // as itself.
        EXPECT_EQ(DrawingFamily(c.face), c.lookAlike) << Narrow(c.face);
        // Faces are matched ignoring letter case.
        std::u16string shouted = c.face;
        // Only a to z change, by the ASCII distance of 32 to their capitals; spaces stay.
        for (char16_t& ch : shouted)
            if (ch >= u'a' && ch <= u'z') ch = static_cast<char16_t>(ch - 32);
        EXPECT_TRUE(IsFontInstalled(shouted));
        EXPECT_EQ(DrawingFamily(shouted), c.lookAlike);
    }
    EXPECT_GE(checked, 3) << "too few look-alike families installed to test";

    // An installed family is drawn as itself; a face with nothing like it
    // installed is not listed and draws in the default face.
    EXPECT_EQ(DrawingFamily(u"dejavu serif"), u"DejaVu Serif");
    // An empty name counts as a missing face too.
    for (const std::u16string missing : {u"Ravie", u"No Such Face", u""}) {
        EXPECT_FALSE(IsFontInstalled(missing)) << Narrow(missing);
        EXPECT_EQ(DrawingFamily(missing), Default);
    }
}

TEST(FontCoverage, IsThatOfTheFamilyThatDraws) {
    const std::vector<CodeRange> dejavu = UnicodeRanges(Face(Default));
    ASSERT_FALSE(dejavu.empty());
    // Ascending, neither overlapping nor touching, and no surrogate codes.
    for (std::size_t i = 0; i < dejavu.size(); ++i) {
        const CodeRange& r = dejavu[i];
        EXPECT_GT(r.count, 0u);
        const std::uint32_t end = r.first + r.count;  // one past the last code
        // Ranges hold single UTF-16 units, so the end may be 0x10000, one past 0xFFFF, but no
        // more.
        EXPECT_LE(end, 0x10000u);
        // Two half-open ranges overlap when each starts before the other ends; here the other is
        // 0xD800 to 0xDFFF.
        EXPECT_FALSE(r.first < 0xE000 && end > 0xD800) << "surrogates in a range";
        if (i > 0) {
            // Strictly greater, because a range that starts right where the last one ended should
            // have been joined to it: after 0x20 with count 0x5F, which ends at 0x7F, the next may
            // start at 0x80 at the earliest.
            EXPECT_GT(r.first, dejavu[i - 1].first + dejavu[i - 1].count);
        }
    }
    const auto covers = [](const std::vector<CodeRange>& ranges, char16_t c) {
        return std::any_of(ranges.begin(), ranges.end(),
                           [&](const CodeRange& r) { return c >= r.first && c < r.first + r.count; });
    };
    for (char16_t c : {u'A', u'z', u' ', u'\u00e9', u'\u0416'}) EXPECT_TRUE(covers(dejavu, c));

    // The number of ranges serves as a fingerprint of the family. A missing face must show the
    // default's, and so must Verdana, whose look-alike is DejaVu Sans.
    EXPECT_EQ(UnicodeRanges(Face(u"No Such Face")).size(), dejavu.size());
    EXPECT_EQ(UnicodeRanges(Face(u"Verdana")).size(), dejavu.size());
    if (Listed(u"Liberation Sans")) {
        const std::vector<CodeRange> arial = UnicodeRanges(Face(u"Arial"));
        EXPECT_EQ(arial.size(), UnicodeRanges(Face(u"Liberation Sans")).size());
        // Shows that the fingerprint does tell the two families apart, without which the
        // equalities above would prove little.
        EXPECT_NE(arial.size(), dejavu.size());
        EXPECT_TRUE(covers(arial, u'A'));
    }
}

TEST(FontCoverage, CoversTextCodeUnitByCodeUnit) {
    struct Case {
        std::u16string face, text;
        // Empty text counts as covered, as it has no unit that could be missing.
        bool covered;
    };
    const Case cases[] = {
        {Default, u"", true},
        {Default, u"Plain Latin, 1234!", true},
        {Default, u"\u041f\u0440\u0438\u0432\u0435\u0442", true},  // Cyrillic
        {u"No Such Face", u"\u041f\u0440\u0438\u0432\u0435\u0442", true},
        {Default, u"\u6f22\u5b57", false},  // CJK: not in the face, and no other face fills in
        {Default, u"A\U0001F600", false},   // a surrogate pair is never covered
    };
    for (const Case& c : cases)
        EXPECT_EQ(CoversText(Face(c.face), c.text), c.covered) << Narrow(c.face) << " / " << Narrow(c.text);
}

TEST(TextExtents, AreAdvanceAndCellHeight) {
    const FontSpec font = Face(Default);
    const TextExtent empty = MeasureText(font, u"");
    const TextExtent one = MeasureText(font, u"W");
    const TextExtent two = MeasureText(font, u"WW");
    EXPECT_EQ(empty.width, 0);
    EXPECT_GT(empty.height, 16);  // 12 points are a 16-pixel em; the cell is taller
    EXPECT_EQ(one.height, empty.height);
    EXPECT_GT(one.width, 0);
    // Exact equality asks that a second W adds the same whole-pixel advance as the first.
    EXPECT_EQ(two.width, 2 * one.width);

    FontSpec bold = font;
    bold.bold = true;
    EXPECT_GT(MeasureText(bold, u"WW").width, two.width);
    const TextExtent doubled = MeasureText(Face(Default, 24.0), u"WW");
    // Each size rounds to whole pixels on its own, so doubling an already rounded value can be off
    // by a pixel or two.
    EXPECT_NEAR(doubled.width, 2 * two.width, 2);
    EXPECT_NEAR(doubled.height, 2 * two.height, 2);

    // A missing face or a size that is no number still measures, as the default does.
    const TextExtent missing = MeasureText(Face(u"No Such Face"), u"WW");
    EXPECT_EQ(missing.width, two.width);
    EXPECT_EQ(missing.height, two.height);
    // Neither value can be scaled to a pixel size; both must come out as wide as the 12-point text
    // measured above.
    for (double points : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()}) {
        const TextExtent odd = MeasureText(Face(Default, points), u"WW");
        EXPECT_EQ(odd.width, two.width);
    }
    // A negative size has no set result here; it only has to give a usable width.
    EXPECT_GT(MeasureText(Face(Default, -5.0), u"WW").width, 0);
}

// Gives each test a surface filled with one known colour, so that whatever the text touched can be
// found by comparing with it. Ink of exactly the background colour would go unnoticed by Changed.
class DrawTextTest : public ::testing::Test {
protected:
    static constexpr Colour Background = 0x00302010;  // stored as 0x00102030
    static constexpr Colour Ink = 0x000000FF;         // red
    Surface surface{160, 48};

    void SetUp() override { surface.Clear(Background); }

    // Pixels (x, y) that differ from the background.
    std::vector<std::pair<int, int>> Changed() const {
        std::vector<std::pair<int, int>> out;
        for (int y = 0; y < surface.Height(); ++y)
            for (int x = 0; x < surface.Width(); ++x)
                if (surface.GetPixel(x, y) != Background) out.emplace_back(x, y);
        return out;
    }
};

TEST_F(DrawTextTest, ChangesOnlyPixelsInsideTheTextsCell) {
    const FontSpec font = Face(Default);
    const TextExtent extent = DrawText(surface, 20, 10, u"Hello", font, Ink);
    EXPECT_EQ(extent.width, MeasureText(font, u"Hello").width);
    const auto changed = Changed();
    // Guards the loop below, which would pass trivially if nothing had been drawn.
    ASSERT_GT(changed.size(), 20u);
    for (auto [x, y] : changed) {
        // The cell is half-open: its first column and row belong to it, x + width and y + height
        // do not.
        EXPECT_GE(x, 20);
        EXPECT_LT(x, 20 + extent.width);
        EXPECT_GE(y, 10);
        EXPECT_LT(y, 10 + extent.height);
        EXPECT_EQ(surface.Pixels()[y * surface.Width() + x] & ~Bits, 0u) << "byte 3 set";
    }
}

TEST_F(DrawTextTest, AntialiasingDecidesWhetherEdgesMix) {
    for (bool antialias : {false, true}) {
        // White on black makes each mixed pixel a grey, so the channels can be compared with each
        // other.
        surface.Clear(0);
        FontSpec font = Face(u"Verdana", 14.0);
        // Slanted strokes cut through pixels, which gives smoothing plenty of edges to mix.
        font.italic = true;
        font.antialias = antialias;
        DrawText(surface, 4, 4, u"Soft edges go", font, 0xFFFFFF);
        std::set<Colour> colours;
        for (int y = 0; y < surface.Height(); ++y)
            for (int x = 0; x < surface.Width(); ++x) colours.insert(surface.GetPixel(x, y));
        if (!antialias) {
            // Without antialiasing a pixel is either full ink or untouched.
            EXPECT_EQ(colours, (std::set<Colour>{0, 0xFFFFFF}));
            continue;
        }
        // Black and white are two of these, so at least two greys in between are needed.
        EXPECT_GT(colours.size(), 3u);
        // Grey-scale edges: no coloured fringes that would read as ink of
        // another colour.
        for (Colour c : colours) {
            // Equal red, green and blue rule out subpixel smoothing, which would tint the edges.
            EXPECT_EQ(c & 0xFF, (c >> 8) & 0xFF) << std::hex << c;
            EXPECT_EQ(c & 0xFF, c >> 16) << std::hex << c;
        }
    }
}

TEST_F(DrawTextTest, IsClippedAndPlacedTheSameWhereverItLands) {
    FontSpec font = Face(Default, 20.0);
    DrawText(surface, 0, 0, u"Clip", font, Ink);
    Surface shifted(surface.Width(), surface.Height());
    shifted.Clear(Background);
    DrawText(shifted, -7, -5, u"Clip", font, Ink);
    // The second text starts 7 left and 5 up of the first, so pixel (x, y) there matches (x + 7, y
    // + 5) here. The loop bounds keep both reads on the surface.
    for (int y = 0; y + 5 < surface.Height(); ++y)
        for (int x = 0; x + 7 < surface.Width(); ++x)
            ASSERT_EQ(shifted.GetPixel(x, y), surface.GetPixel(x + 7, y + 5)) << x << "," << y;

    // Wholly off the surface, very far off, or onto an empty one: nothing drawn.
    SetUp();
    // The extreme positions catch clipping done in plain int: adding the text's width to the
    // largest x, or subtracting the smallest y from 0, would overflow.
    for (auto [x, y] : {std::pair{-500, 0}, std::pair{0, 200}, std::pair{std::numeric_limits<int>::max(), 0},
                        std::pair{0, std::numeric_limits<int>::min()}})
        DrawText(surface, x, y, u"Clip", font, Ink);
    EXPECT_TRUE(Changed().empty());
    Surface none;
    // The extent is returned even when there is no pixel to draw on.
    EXPECT_GT(DrawText(none, 0, 0, u"Clip", font, Ink).width, 0);
}

}  // namespace
}  // namespace platform
