/*
 * Tests how the global font table is built from a list of installed names, extended by AddFont and
 * searched for the two preferred faces. Most tests pass BuildFontTable a made-up list, so their
 * results don't depend on the machine; the last one loads the machine's own fonts. The table, its
 * bounds and the preferred names are globals shared by the tests, so each test rebuilds them
 * before reading anything. AddFont checks names against the list stored by the latest build, so it
 * has to come after one.
 */
#include "titles/fonts.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "core/utf.h"
#include "platform/fonts.h"
#include "tests/fonts/pinned.h"

namespace {

using Names = std::vector<std::u16string>;

std::string Narrow(const std::u16string& s) { return core::Utf16ToUtf8(s); }

// The built-in list: each face with (A, B, C) for regular, italic, bold and
// bold italic.
struct ListedFace {
    const char16_t* name;
    // The values as the table holds them, after the loader's offsets of -62, 72 and 107 are added
    // to the stored bytes: Bookman's regular 12, 158, 144 come from bytes 74, 86 and 37.
    std::array<int, 12> values;
};
const ListedFace BuiltInList[] = {
    {u"Bookman Old Style", {12, 158, 144, 14, 164, 148, 11, 162, 150, 16, 162, 148}},
    {u"Verdana", {4, 176, 155, 16, 175, 155, 4, 210, 155, 17, 206, 155}},
    {u"Arial", {6, 128, 143, 15, 138, 143, 6, 128, 148, 17, 141, 146}},
    {u"Times New Roman", {10, 130, 145, 22, 124, 145, 4, 131, 145, 21, 131, 143}},
    {u"Arial Black", {6, 130, 169, 15, 159, 169, 6, 131, 168, 15, 160, 168}},
    {u"Comic Sans MS", {9, 144, 177, 12, 167, 177, 9, 148, 178, 13, 171, 178}},
    {u"Georgia", {11, 140, 146, 25, 144, 146, 15, 156, 146, 29, 155, 146}},
    {u"Tahoma", {5, 165, 154, 14, 157, 154, 5, 202, 154, 14, 196, 154}},
    {u"Trebuchet MS", {11, 118, 153, 9, 128, 154, 13, 128, 153, 10, 132, 154}},
    {u"Microsoft Sans Serif", {5, 124, 147, 14, 150, 147, 5, 125, 146, 14, 151, 146}},
    {u"Arial Rounded MT Bold", {10, 149, 148, 16, 150, 148, 9, 150, 148, 16, 150, 148}},
    {u"Britannic Bold", {4, 138, 142, 8, 130, 142, 4, 139, 142, 9, 131, 142}},
    {u"Broadway", {4, 148, 145, 9, 173, 145, 4, 149, 145, 9, 174, 145}},
    {u"Brush Script MT", {21, 135, 157, 21, 135, 157, 21, 136, 157, 21, 136, 157}},
    {u"Century Gothic", {9, 143, 154, 12, 145, 153, 10, 159, 151, 15, 152, 157}},
    {u"Elephant", {20, 158, 165, 38, 186, 165, 19, 159, 165, 37, 186, 165}},
    {u"Forte", {3, 158, 140, 11, 155, 140, 3, 158, 140, 11, 155, 140}},
    {u"Freestyle Script", {34, 116, 152, 44, 144, 152, 34, 117, 150, 43, 145, 150}},
    {u"Garamond", {11, 129, 144, 28, 130, 144, 7, 129, 143, 15, 137, 143}},
    {u"Lucida Bright", {4, 128, 146, 9, 134, 147, 7, 140, 146, 11, 148, 146}},
    {u"Lucida Calligraphy", {30, 157, 166, 44, 192, 166, 30, 158, 165, 44, 193, 165}},
    {u"Lucida Handwriting", {21, 148, 167, 33, 165, 167, 21, 148, 166, 33, 165, 166}},
    {u"Monotype Corsiva", {24, 128, 156, 24, 128, 156, 23, 129, 155, 23, 129, 155}},
    {u"Ravie", {4, 176, 171, 11, 195, 171, 4, 176, 171, 11, 195, 171}},
    {u"Script MT Bold", {8, 134, 154, 16, 149, 154, 8, 134, 154, 16, 149, 154}},
    {u"Tempus Sans ITC", {27, 138, 166, 39, 167, 166, 27, 139, 166, 39, 168, 166}},
    {u"Viner Hand ITC", {29, 139, 207, 53, 156, 207, 28, 140, 206, 53, 157, 206}},
    {u"Wide Latin", {17, 259, 157, 17, 286, 157, 16, 256, 157, 17, 283, 157}},
    {u"MS Reference Sans Serif", {4, 176, 156, 13, 168, 156, 4, 176, 155, 13, 168, 155}},
    {u"Arial Narrow", {4, 105, 147, 12, 113, 147, 4, 105, 147, 11, 114, 145}},
};

// Flattens the metric arrays into ListedFace order. Styles count from 1, so bold (3) fills v[6] to
// v[8].
std::array<int, 12> ValuesOf(const FontEntry& e) {
    std::array<int, 12> v{};
    for (int s = 1; s <= 4; ++s) {
        v[3 * (s - 1)] = e.MetricA[s];
        v[3 * (s - 1) + 1] = e.MetricB[s];
        v[3 * (s - 1) + 2] = e.MetricC[s];
    }
    return v;
}

// Stops at FontUpper, the last entry in use, because Fonts starts with room for 51 entries and the
// spare ones are no part of the result.
Names TableNames() {
    Names names;
    for (int i = 0; i <= FontUpper; ++i) names.push_back(Fonts[i].Name);
    return names;
}

TEST(FontTable, TakesEveryFaceOfTheBuiltInListWithItsValues) {
    // Installed in the reverse of the list's order, with strangers between.
    Names installed;
    for (const ListedFace& f : BuiltInList) {
        // Inserting at the front reverses the list, and each stranger ends up just before its
        // face. A stranger is in neither the built-in list nor named "Unicode", so it must leave
        // no entry.
        installed.insert(installed.begin(), f.name);
        installed.insert(installed.begin(), u"Stranger " + std::u16string(f.name));
    }
    BuildFontTable(installed);
    ASSERT_EQ(FontUpper, 29);
    EXPECT_EQ(FntsFontCount, 29);
    // 30 faces and 30 strangers make 60 names, the last at index 59.
    EXPECT_EQ(InstalledFontUpper, 59);
    EXPECT_EQ(InstalledFonts[0], u"Stranger Arial Narrow");
    for (int i = 0; i <= FontUpper; ++i) {
        // The table follows the installed order, here the reverse of the list: Verdana,
        // BuiltInList[1], is expected at Fonts[28].
        const ListedFace& expected = BuiltInList[29 - i];
        EXPECT_EQ(Fonts[i].Name, expected.name);
        EXPECT_EQ(ValuesOf(Fonts[i]), expected.values) << Narrow(expected.name);
        EXPECT_EQ(Fonts[i].Added, 0);
    }
    // The loader knows these two by their position in the packed list, not by name. Bookman's
    // bracketed name takes 19 characters and its codes 12, so Verdana's bracket is at index 31,
    // position 32 counted from 1.
    EXPECT_EQ(PreferredFont1, u"Bookman Old Style");
    EXPECT_EQ(PreferredFont2, u"Verdana");
}

TEST(FontTable, MatchesNamesExactlyAndPicksThePreferredFonts) {
    struct Case {
        Names installed;
        Names table;
        std::u16string preferred1, preferred2;
    };
    const Case cases[] = {
        {{u"Verdana", u"Bookman Old Style"}, {u"Verdana", u"Bookman Old Style"}, u"Bookman Old Style", u"Verdana"},
        {{u"Arial", u"Bookman Old Style"}, {u"Arial", u"Bookman Old Style"}, u"Bookman Old Style", u"Arial"},
        {{u"Tahoma", u"Georgia"}, {u"Tahoma", u"Georgia"}, u"Tahoma", u"Tahoma"},
        // Case-sensitive at set-up, and a name must be whole: "Arial" is no "Arial Black".
        {{u"verdana", u"Arial Bl", u"Black", u"Arial"}, {u"Arial"}, u"Arial", u"Arial"},
    };
    for (const Case& c : cases) {
        // Each build clears both preferred names first, so no case inherits a pick from the one
        // before. Without Verdana the second pick is entry 0, and without Bookman the first pick
        // copies the second.
        BuildFontTable(c.installed);
        EXPECT_EQ(TableNames(), c.table);
        EXPECT_EQ(PreferredFont1, c.preferred1);
        EXPECT_EQ(PreferredFont2, c.preferred2);
    }
}

TEST(FontTable, WithoutAnyKnownFaceKeepsOneEntryWithUsableMargins) {
    BuildFontTable({u"DejaVu Sans", u"Liberation Sans"});
    ASSERT_EQ(FontUpper, 0);
    EXPECT_EQ(FntsFontCount, 0);
    EXPECT_EQ(Fonts[0].Name, u"");
    EXPECT_EQ(Fonts[0].Added, 0);
    // Zero margins would leave no room right of the pen in the 12-point
    // measuring strip, and no title would ever be laid out.
    for (int s = 1; s <= 4; ++s) {
        EXPECT_GT(Fonts[0].MetricA[s], 0);
        // The strip uses an eighth of the right margin: the fallback 96 gives 12 pixels, above the
        // 8 asked for here.
        EXPECT_GE(Fonts[0].MetricB[s] / 8, 8);
    }
    EXPECT_EQ(PreferredFont1, u"");
    EXPECT_EQ(PreferredFont2, u"");

    BuildFontTable({});
    EXPECT_EQ(FontUpper, 0);
    // No names give an upper bound of -1, so loops up to it never run, while the table still keeps
    // its one fallback entry.
    EXPECT_EQ(InstalledFontUpper, -1);
}

TEST(FontTable, UnicodeFontsAndAddedFontsInheritTheEntryBefore) {
    BuildFontTable({u"Arial", u"Arial Unicode MS", u"Tahoma", u"Lucida Sans Unicode", u"Quoted Face",
                    u"unicode lower"});
    // The last two names are left out: neither is in the built-in list, and the search for
    // "Unicode" is case-sensitive.
    ASSERT_EQ(TableNames(), (Names{u"Arial", u"Arial Unicode MS", u"Tahoma", u"Lucida Sans Unicode"}));
    EXPECT_EQ(FntsFontCount, 3);
    EXPECT_EQ(Fonts[1].Added, 1);
    EXPECT_EQ(ValuesOf(Fonts[1]), ValuesOf(Fonts[0]));  // Arial's values
    EXPECT_EQ(Fonts[3].Added, 1);
    EXPECT_EQ(ValuesOf(Fonts[3]), ValuesOf(Fonts[2]));  // Tahoma's values

    // A language or quotation file's fonts: installed and not yet listed,
    // letter case aside; the name is kept as the file spells it.
    for (const char16_t* name : {u"Not Installed", u"ARIAL", u"tahoma", u"quoted face", u"QUOTED FACE"})
        AddFont(name);
    // Of the five names only "quoted face" gets in: the first isn't installed, the next two are
    // already listed, and the last matches the entry just added.
    ASSERT_EQ(FontUpper, 4);
    EXPECT_EQ(Fonts[4].Name, u"quoted face");
    EXPECT_EQ(Fonts[4].Added, 1);
    EXPECT_GT(FontUpper, FntsFontCount);
    // Tahoma's values arrive by way of entry 3, which had copied them from entry 2.
    EXPECT_EQ(ValuesOf(Fonts[4]), ValuesOf(Fonts[2]));
}

TEST(FontTable, FirstAddedEntryGetsWideMarginsAndTheTableGrows) {
    Names installed;
    // The two letters keep all 60 names distinct even with case ignored, as AddFont would drop a
    // repeat: index 0 ends in "Aa", 26 in "Ab" and 59 in "Hc".
    for (int i = 0; i < 60; ++i) installed.push_back(u"Face Unicode " + std::u16string(1, u'A' + i % 26) +
                                                     std::u16string(1, u'a' + i / 26));
    BuildFontTable(installed);
    ASSERT_EQ(FontUpper, 59);
    // The initial room ends at index 50, so entries 51 to 59 each make the table grow by one, and
    // the loop below checks that earlier entries survive the moves.
    EXPECT_GE(Fonts.Upper(), 59);
    EXPECT_EQ(FntsFontCount, 59);
    for (int i = 0; i <= FontUpper; ++i) {
        EXPECT_EQ(Fonts[i].Name, installed[static_cast<std::size_t>(i)]);
        EXPECT_EQ(Fonts[i].Added, 1);
        EXPECT_EQ(ValuesOf(Fonts[i]), (std::array<int, 12>{96, 96, 96, 96, 96, 96, 96, 96, 96, 96, 96, 96}));
    }
    EXPECT_EQ(PreferredFont2, installed[0]);
}

TEST(FontTable, OnThisMachineListsTheWindowsFacesOfTheLookAlikes) {
    ASSERT_TRUE(testfonts::ConfigurationPinned);
    LoadFontTable();
    const auto& installed = platform::InstalledFontFamilies();
    // Holds for up to 32768 families, the most the loader takes.
    ASSERT_EQ(InstalledFontUpper + 1, static_cast<int>(installed.size()));
    const Names table = TableNames();
    const auto inTable = [&](const std::u16string& name) {
        return std::find(table.begin(), table.end(), name) != table.end();
    };
    ASSERT_TRUE(platform::IsFontInstalled(u"DejaVu Sans"));
    EXPECT_TRUE(inTable(u"Verdana"));
    EXPECT_TRUE(inTable(u"Tahoma"));
    EXPECT_TRUE(inTable(u"Arial Unicode MS"));
    EXPECT_EQ(PreferredFont2, u"Verdana");
    // Without a Bookman entry the first choice falls back to the second, Verdana.
    EXPECT_EQ(PreferredFont1, platform::IsFontInstalled(u"URW Bookman") ? u"Bookman Old Style" : u"Verdana");
    for (const std::u16string& name : table) EXPECT_TRUE(platform::IsFontInstalled(name)) << Narrow(name);
}

}  // namespace
