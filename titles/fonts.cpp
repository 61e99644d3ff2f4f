#include "titles/fonts.h"

#include <algorithm>
#include <cstddef>
#include <string_view>
#include <utility>

#include "core/compressed.h"
#include "platform/fonts.h"
#include "platform/resources.h"

core::DynArray<FontEntry> Fonts;
std::int32_t FontUpper = -1;
std::int32_t FntsFontCount = 0;
core::DynArray<std::u16string> InstalledFonts;
std::int16_t InstalledFontUpper = -1;
FontEntry TitleFont;
FontEntry ScoreFont;
std::u16string PreferredFont1, PreferredFont2;

namespace {

constexpr int InitialRoom = 51;
// The most installed fonts a 16-bit upper bound can hold.
constexpr std::size_t MostInstalledFonts = 32768;
// The margins of an entry that no list gives values for: wide enough for any
// face's overhangs at every size a title is drawn at.
constexpr std::int32_t UnlistedMetric = 96;
// In the built-in list each style's three values are stored as one byte
// each, offset by these amounts.
constexpr std::int32_t OffsetA = -62, OffsetB = 72, OffsetC = 107;
constexpr std::size_t CodesPerEntry = 12;
// Positions (from 1) of the first two entries, Bookman Old Style and Verdana.
constexpr std::size_t FirstPreferredAt = 1, SecondPreferredAt = 32;

bool SameFontName(std::u16string_view a, std::u16string_view b) {
    const auto upper = [](char16_t c) { return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - 32) : c; };
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [&](char16_t x, char16_t y) { return upper(x) == upper(y); });
}

void SetEveryMetric(FontEntry& entry, std::int32_t value) {
    entry.MetricA.Fill(value);
    entry.MetricB.Fill(value);
    entry.MetricC.Fill(value);
}

// Takes the next index into use as a zeroed entry, growing the table by one
// when it has no room left.
FontEntry& AppendEntry() {
    ++FontUpper;
    if (FontUpper > Fonts.Upper()) {
        core::DynArray<FontEntry> grown;
        grown.Redim(0, FontUpper);
        for (std::int32_t i = Fonts.Lower(); i <= Fonts.Upper(); ++i) grown[i] = std::move(Fonts[i]);
        Fonts = std::move(grown);
    }
    Fonts[FontUpper] = FontEntry{};
    return Fonts[FontUpper];
}

// The built-in list as text, one character per byte.
std::u16string BuiltInFontList() {
    std::vector<std::uint8_t> bytes = platform::LoadResource("CUSTOM", "FNTS");
    UnpackData(bytes);
    return std::u16string(bytes.begin(), bytes.end());
}

}  // namespace

void BuildFontTable(const std::vector<std::u16string>& installedFonts) {
    Fonts.Redim(0, InitialRoom - 1);
    const std::u16string list = BuiltInFontList();
    FontUpper = -1;
    PreferredFont1.clear();
    PreferredFont2.clear();
    const auto count = static_cast<int>(std::min(installedFonts.size(), MostInstalledFonts));
    InstalledFontUpper = static_cast<std::int16_t>(count - 1);
    InstalledFonts.Redim(0, InstalledFontUpper);

    for (int i = 0; i < count; ++i) {
        const std::u16string& name = installedFonts[static_cast<std::size_t>(i)];
        InstalledFonts[i] = name;
        // Code bytes may themselves be "<" or ">": the entry is found by its
        // whole bracketed name, never by walking the list.
        const std::size_t found = list.find(u"<" + name + u">");
        if (found == std::u16string::npos) {
            if (name.find(u"Unicode") != std::u16string::npos) AddFont(name);
            continue;
        }
        const std::size_t codes = found + name.size() + 2;
        if (codes + CodesPerEntry > list.size()) continue;  // a cut-off list holds no values for it
        const std::size_t position = found + 1;
        if (position == FirstPreferredAt) PreferredFont1 = name;
        if (position == SecondPreferredAt) PreferredFont2 = name;
        FontEntry& entry = AppendEntry();
        entry.Name = name;
        for (int style = RegularStyle; style <= BoldItalicStyle; ++style) {
            const std::size_t group = codes + 3 * static_cast<std::size_t>(style - 1);
            entry.MetricA[style] = static_cast<std::int32_t>(list[group] & 0xFF) + OffsetA;
            entry.MetricB[style] = static_cast<std::int32_t>(list[group + 1] & 0xFF) + OffsetB;
            entry.MetricC[style] = static_cast<std::int32_t>(list[group + 2] & 0xFF) + OffsetC;
        }
    }

    if (FontUpper < 0) {
        // No face found: the single entry has no name (so it draws in the
        // default face) but real margins; with zero margins the 12-point
        // measuring strip would end at the pen and no title would ever show.
        FontUpper = 0;
        Fonts[0] = FontEntry{};
        SetEveryMetric(Fonts[0], UnlistedMetric);
    }
    FntsFontCount = FontUpper;
    if (PreferredFont2.empty()) PreferredFont2 = Fonts[0].Name;
    if (PreferredFont1.empty()) PreferredFont1 = PreferredFont2;
}

void LoadFontTable() { BuildFontTable(platform::InstalledFontFamilies()); }

void AddFont(const std::u16string& fontName) {
    bool installed = false;
    for (std::int32_t i = 0; i <= InstalledFontUpper && !installed; ++i)
        installed = SameFontName(InstalledFonts[i], fontName);
    if (!installed) return;
    for (std::int32_t i = 0; i <= FontUpper; ++i)
        if (SameFontName(Fonts[i].Name, fontName)) return;

    const bool first = FontUpper < 0;
    const FontEntry previous = first ? FontEntry{} : Fonts[FontUpper];
    FontEntry& entry = AppendEntry();
    if (first) {
        SetEveryMetric(entry, UnlistedMetric);
    } else {
        entry = previous;
    }
    entry.Name = fontName;
    entry.Added = 1;
}
