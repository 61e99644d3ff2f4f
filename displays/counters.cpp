#include "displays/counters.h"

#include <algorithm>
#include <clocale>
#include <cstdlib>

#include "battlefield/sun.h"
#include "core/numbers.h"
#include "core/utf.h"
#include "displays/statusband.h"
#include "game/mainloop.h"
#include "game/mainwindow.h"
#include "game/playwindow.h"
#include "game/state.h"
#include "network/netstate.h"
#include "platform/clock.h"
#include "platform/fonts.h"
#include "titles/fonts.h"

using core::Floor;
using core::Nearest;
using platform::Colour;
using platform::FontSpec;
using platform::Pixel;
using platform::Surface;

std::int32_t Points = 0;
std::int32_t ResultTime = 0;
TextImage BigCounter, SmallCounter;
std::int32_t BigCounterRedrawDue = 0, SmallCounterRedrawDue = 0;
std::vector<Pixel> BigStripA, BigStripB, SmallStripA, SmallStripB;
NumberSigns UserNumberSigns;

namespace {

constexpr int kStripWidth = 20;                 // the cross-fade band
constexpr int kStripColumns = kStripWidth + 1;  // the strip arrays' columns (0..20)
constexpr char16_t kSampleText[] = u"5,297,104.836!";

FontSpec BigFont, SmallFont;  // the fonts of pb48/pb48d and pb36/pb36d

// One counter: its record, pictures, strips and what differs between the two.
struct Counter {
    TextImage& image;
    Surface& picture;  // where the counter is composed
    Surface& lit;      // its second-palette copy
    Surface& strip;    // the 20-pixel strip
    std::vector<Pixel>& stripA;
    std::vector<Pixel>& stripB;
    FontSpec& font;
    double points;
    std::int32_t inkMargin;    // added to the measured text width
    std::int32_t widthMargin;  // added to the sample's width for the box
    bool measuredWhenPlain;
    bool twoTopLayers;         // the big counter prints its top colour twice
    Colour fixedC1, fixedC2;
    // Past the glow limit the top colour is (floor(glowSteps·f) + glowA)·257
    // and the next (floor(48 f) + glowC1)·257.
    std::int32_t glowSteps, glowA, glowC1;
};

Counter Big() {
    return {.image = BigCounter, .picture = pb48, .lit = pb48d, .strip = pb48s,
            .stripA = BigStripA, .stripB = BigStripB, .font = BigFont, .points = 48.0,
            .inkMargin = 48, .widthMargin = 66, .measuredWhenPlain = true, .twoTopLayers = true,
            .fixedC1 = 0xE8E8, .fixedC2 = 0xF0F0, .glowSteps = 56, .glowA = 192, .glowC1 = 184};
}
Counter Small() {
    return {.image = SmallCounter, .picture = pb36, .lit = pb36d, .strip = pb36s,
            .stripA = SmallStripA, .stripB = SmallStripB, .font = SmallFont, .points = 36.0,
            .inkMargin = 36, .widthMargin = 54, .measuredWhenPlain = false, .twoTopLayers = false,
            .fixedC1 = 0xD8D8, .fixedC2 = 0xE0E0, .glowSteps = 48, .glowA = 200, .glowC1 = 168};
}

struct Palette {
    Colour a = 0xF8F8, c1 = 0, c2 = 0, c3 = 0xC0F8F8;
};

// Sun right of the text: mode 1, or 2 past the glow limit, where the palette
// darkens as the sun goes on; sun behind the text: mode 0, with the
// cross-fade; plain drawing: -1.
int DrawingMode(const TextImage& t) {
    if (SlowComputer < 0 || OsClass < 2) return -1;
    if (SunXPlus35 >= t.InkWidth) return SunRightX > Game.GlowLimitX ? 2 : 1;
    return 0;
}

Palette PaletteFor(const Counter& c, int mode) {
    Palette p;
    p.c1 = c.fixedC1;
    p.c2 = c.fixedC2;
    if (mode != 2 || GlowCos.Upper() < GlowCos.Lower()) return p;
    const std::int32_t d = SunRightX - Game.GlowLimitX;
    const std::int32_t i = std::clamp(Game.GameType != 0 ? d / 2 : d / 3, GlowCos.Lower(), GlowCos.Upper());
    const double f = GlowCos[i];
    const std::int32_t g = Floor(48 * f);
    p.a = static_cast<Colour>(Nearest((Floor(c.glowSteps * f) + c.glowA) * 257.0));
    p.c1 = static_cast<Colour>((g + c.glowC1) * 257);
    p.c2 = static_cast<Colour>((g + 192) * 257);
    p.c3 = static_cast<Colour>(Nearest((Floor(31 * f) + 200) * 257.0 + 0x800000));
    return p;
}

// The extruded layers, back to front, each at its x on the top edge.
void PrintLayers(const Counter& c, Surface& on, Colour a, Colour c1, Colour c2, Colour c3, bool full) {
    const std::u16string& text = c.image.Text;
    if (full) {
        if (c.twoTopLayers) platform::DrawText(on, 18, 0, text, c.font, a);
        platform::DrawText(on, 17, 0, text, c.font, a);
        platform::DrawText(on, 16, 0, text, c.font, c1);
        platform::DrawText(on, 15, 0, text, c.font, c2);
        platform::DrawText(on, 14, 0, text, c.font, c2);
    }
    platform::DrawText(on, 13, 0, text, c.font, c3);
}

// The second palette, as the sun lights it.
void PrintLitLayers(const Counter& c) {
    const std::u16string& text = c.image.Text;
    static constexpr std::pair<int, Colour> kLayers[] = {
        {18, 0xC0C0}, {17, 0xC0C0}, {16, 0xB8B8}, {15, 0xC0C0}, {14, 0xC0C0}, {13, 0x80C8C8}};
    for (const auto& [x, colour] : kLayers) platform::DrawText(c.lit, x, 0, text, c.font, colour);
}

// One channel of the fade: round(a·(1 − w) + b·w), kept in its byte.
Pixel FadeChannel(Pixel a, Pixel b, int shift, double w) {
    const double ca = (a >> shift) & 0xFFu, cb = (b >> shift) & 0xFFu;
    return static_cast<Pixel>(std::clamp(Nearest(ca * (1.0 - w) + cb * w), 0, 255)) << shift;
}

// Where the sun stands behind the text: the first palette left of its
// centre, a 20-pixel cross-fade, and the second palette right of that.
void CrossFadeAtSun(const Counter& c) {
    const TextImage& t = c.image;
    const std::int32_t e = SunXPlus35 - t.OffsetX;
    const std::int32_t h = t.Height;
    if (h <= 0) return;
    const std::size_t cells = static_cast<std::size_t>(kStripColumns) * static_cast<std::size_t>(h);
    for (std::vector<Pixel>* s : {&c.stripA, &c.stripB})
        if (s->size() != cells) s->assign(cells, 0);
    c.picture.ReadDib(e, 0, kStripColumns, h, platform::DibOrder::TopDown, c.stripB);
    c.lit.Blit(e, 0, t.Width - e, h, c.picture, e, 0);
    PrintLitLayers(c);
    c.lit.ReadDib(e, 0, kStripColumns, h, platform::DibOrder::TopDown, c.stripA);
    const std::int32_t rows = std::min(t.InkHeight, h - 1);
    for (std::int32_t i = 0; i < kStripWidth && SunXPlus35 + i <= t.InkWidth; ++i) {
        const double w = FadeRamp[i];
        if (w >= 1) continue;
        for (std::int32_t j = 0; j <= rows; ++j) {
            const std::size_t k = static_cast<std::size_t>(i) + static_cast<std::size_t>(kStripColumns) * j;
            const Pixel a = c.stripA[k], b = c.stripB[k];
            if (a == b) continue;
            c.stripB[k] = w == 0 ? a
                                 : FadeChannel(a, b, 0, w) | FadeChannel(a, b, 8, w) | FadeChannel(a, b, 16, w);
        }
    }
    // Strip pixels outside the picture are skipped by the write.
    c.picture.WriteDib(e, 0, kStripColumns, h, platform::DibOrder::TopDown, c.stripB);
    c.picture.Blit(e + kStripWidth, 0, t.Width - e - kStripWidth, h, c.lit, e + kStripWidth, 0);
}

void DrawCounter(const Counter& c) {
    TextImage& t = c.image;
    if (t.TextLength == 0) return;
    const int mode = DrawingMode(t);
    c.picture.Blit(0, 0, t.Width, t.Height, Wall, t.OffsetX, t.Top);
    if (t.TextChanged && (mode >= 0 || c.measuredWhenPlain)) {
        const platform::TextExtent ink = platform::MeasureText(c.font, t.Text);
        t.InkWidth = t.InkRight = std::min(ink.width + c.inkMargin, t.MaxInkWidth);
        t.InkHeight = std::min(ink.height + 1, t.MaxInkHeight);
    }
    const Palette p = PaletteFor(c, mode);
    PrintLayers(c, c.picture, p.a, p.c1, p.c2, p.c3, mode >= 0);
    if (mode == 0) CrossFadeAtSun(c);
    platform::DrawText(c.picture, 12, 0, t.Text, c.font, 0xFF00FF);
    EkranB.Blit(t.OffsetX, t.Top, t.Width, t.Height, c.picture, 0, 0);
    // A shell's trail over the counter is wiped from the lit copy: keep it
    // the counter as shown.
    c.lit.Blit(0, 0, t.Width, t.Height, c.picture, 0, 0);
    FrameDirty = 1;
    t.TextChanged = 0;
    t.Dirty = 0;
}

// The box of a counter in its font, as the sample text measures.
void SetUpCounter(const Counter& c, std::int32_t top) {
    TextImage& t = c.image;
    c.font.points = c.points;
    t.OffsetX = 12;
    t.Top = top;
    t.FontSize = static_cast<float>(c.points);
    const platform::TextExtent sample = platform::MeasureText(c.font, kSampleText);
    t.Height = sample.height + 2;
    t.Width = sample.width + c.widthMargin;
    for (Surface* s : {&c.picture, &c.lit}) s->Resize(t.Width, t.Height);
    c.strip.Resize(kStripWidth, t.Height);
    // Until the first drawing a shell's trail over the box is wiped to the
    // background.
    c.lit.Blit(0, 0, t.Width, t.Height, Wall, t.OffsetX, t.Top);
    t.InkWidth = t.MaxInkWidth = t.Width - 1;
    t.InkHeight = t.MaxInkHeight = t.Height - 1;
    t.InkRight = 12;
    t.InkBottom = t.Top + t.Height - 1;
    const std::size_t cells = static_cast<std::size_t>(kStripColumns) * static_cast<std::size_t>(std::max(t.Height, 0));
    c.stripA.assign(cells, 0);
    c.stripB.assign(cells, 0);
}

// The counter's text: `text`, with "!" while no tank of mine is lost.
void StoreText(TextImage& t, std::u16string text, std::int32_t& due) {
    if (Game.MyTanksLost == 0) text += u'!';
    t.TextLength = static_cast<std::int32_t>(text.size());
    t.Text = std::move(text);
    t.TextChanged = 1;
    t.Dirty = 1;
    due = 0;
}

}  // namespace

NumberSigns LocaleNumberSigns() {
    NumberSigns signs;
    if (const std::lconv* lc = std::localeconv()) {
        if (lc->thousands_sep && *lc->thousands_sep) signs.group = core::Utf8ToUtf16(lc->thousands_sep);
        if (lc->decimal_point && *lc->decimal_point) signs.decimal = core::Utf8ToUtf16(lc->decimal_point);
    }
    return signs;
}

std::u16string GroupedNumber(std::int64_t value) {
    // The magnitude in unsigned arithmetic, so the most negative value has one too.
    std::uint64_t m = value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    std::u16string digits;
    int n = 0;
    do {
        if (n > 0 && n % 3 == 0) digits.insert(0, UserNumberSigns.group);
        digits.insert(digits.begin(), static_cast<char16_t>(u'0' + m % 10));
        m /= 10;
        ++n;
    } while (m != 0);
    return value < 0 ? u"-" + digits : digits;
}

std::u16string SecondsWithMs(std::int32_t ms) {
    const std::int64_t v = ms;
    const std::int64_t whole = std::abs(v) / 1000, fraction = std::abs(v) % 1000;
    std::u16string text = GroupedNumber(whole) + UserNumberSigns.decimal;
    text += static_cast<char16_t>(u'0' + fraction / 100);
    text += static_cast<char16_t>(u'0' + fraction / 10 % 10);
    text += static_cast<char16_t>(u'0' + fraction % 10);
    return v < 0 ? u"-" + text : text;
}

void UpdateTimeCounter() {
    std::int64_t t = 0;
    if (Net.FinalTime > 0) {
        // The frozen time of a finished network game; a lost Attack game
        // (no breakthrough) counts it negative.
        t = Net.FinalTime;
        if (Game.GameType == 2 && Net.Breakthrough != 1) t = -t;
    } else {
        t = static_cast<std::int64_t>(ClockTick) - Game.StartTime;
    }
    ResultTime = Nearest(static_cast<double>(t));
    const std::u16string text =
        Game.Phase == PhasePlaying ? GroupedNumber(ResultTime / 1000) : SecondsWithMs(ResultTime);
    StoreText(BigCounter, text, BigCounterRedrawDue);
    DrawStatusBand(0);
}

void UpdatePointsCounter() {
    if (Net.State > 15) {
        const std::int64_t points =
            Net.FinalState > 0 ? -static_cast<std::int64_t>(Net.PeerPoints)
                               : (static_cast<std::int64_t>(Game.EnemiesDestroyed) - Game.MyTanksLost) * 100 -
                                     Game.MyShots + Game.EnemyShots;
        Points = Nearest(static_cast<double>(points));
    }
    if (Game.GameType == 0) {
        StoreText(BigCounter, GroupedNumber(Points), BigCounterRedrawDue);
    } else {
        StoreText(SmallCounter, GroupedNumber(Points), SmallCounterRedrawDue);
    }
}

void RecordGameTime() { ResultTime = Nearest(static_cast<double>(Now) - Game.StartTime); }

void ResetCounters() {
    for (TextImage* t : {&BigCounter, &SmallCounter}) {
        t->TextLength = 0;
        t->Dirty = 0;
        // An empty text also tells the shell eraser the box holds no counter.
        t->Text.clear();
    }
    BigCounterRedrawDue = SmallCounterRedrawDue = 0;
    ResultTime = 0;
}

void SetupCounterFonts() {
    UserNumberSigns = LocaleNumberSigns();
    const std::int32_t last = std::min(FontUpper, Fonts.Upper());
    const std::int32_t i = Floor(platform::Rnd() * (std::max(last, -1) + 1));
    ScoreFont = last >= Fonts.Lower() ? Fonts[std::clamp(i, Fonts.Lower(), last)] : FontEntry{};
    const double r = platform::Rnd();
    const int style = r >= 0.75 ? RegularStyle : r >= 0.5 ? BoldStyle : r >= 0.25 ? ItalicStyle : BoldItalicStyle;
    ScoreFont.SelA = ScoreFont.MetricA[style];
    ScoreFont.SelB = ScoreFont.MetricB[style];
    ScoreFont.SelC = ScoreFont.MetricC[style];
    for (FontSpec* f : {&BigFont, &SmallFont}) {
        f->face = ScoreFont.Name;
        f->bold = style == BoldStyle || style == BoldItalicStyle;
        f->italic = style == ItalicStyle || style == BoldItalicStyle;
    }
    SetUpCounter(Big(), 88);
    if (Game.GameType == 1) SetUpCounter(Small(), 88 + BigCounter.Height);
}

void DrawBigCounter() { DrawCounter(Big()); }
void DrawSmallCounter() { DrawCounter(Small()); }
