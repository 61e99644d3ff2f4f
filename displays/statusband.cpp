#include "displays/statusband.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <ctime>
#include <string_view>

#include "core/numbers.h"
#include "core/utf.h"
#include "displays/counters.h"
#include "game/gamecycle.h"
#include "game/mainloop.h"
#include "game/mainwindow.h"
#include "game/playwindow.h"
#include "game/state.h"
#include "platform/fonts.h"
#include "platform/surface.h"
#include "titles/fonts.h"

using core::Nearest;
using platform::Colour;
using platform::FontSpec;
using platform::RasterOp;
using platform::Surface;

float GradientPhase = 0.0f;

namespace {

constexpr Colour kWhite = 0xFFFFFF, kBlack = 0;
constexpr int kGradSide = 512;

constexpr Colour Rgb(std::int32_t r, std::int32_t g, std::int32_t b) {
    return static_cast<Colour>(r + 256 * g + 65536 * b);
}

// A channel that rises with v: round(5v), kept within 0..255.
std::int32_t Ramp(double v) { return std::clamp(Nearest(5 * v), 0, 255); }

// The back buffer's own font and the run and game clocks' scratch font.
FontSpec Verdana(double points, bool italic = false) { return {u"Verdana", points, true, italic}; }
// The small scratch picture's font: bold, in the preferred face.
FontSpec SmallBandFont(const std::u16string& face, double points, bool italic = false) {
    return {face, points, true, italic};
}

// The drift of the texture: l and o swing between -64 and 64 with a period
// of about 20 s, o shifted by the game's phase.
struct Drift {
    std::int32_t t = 0;  // ms since the run's first game
    float l = 0.0f, o = 0.0f;
};

Drift DriftNow() {
    Drift d;
    d.t = Nearest(static_cast<double>(Now) - SessionStart);
    const float a = static_cast<float>(d.t) * 0.000314f;
    d.l = 64.0f * std::sin(a);
    d.o = 64.0f * std::sin(a + GradientPhase);
    return d;
}

struct Origin {
    double x = 0, y = 0;
};

// A text block whose letters are filled from Grad: at (x, y), w × h, with
// the shadow (dx, dy) away when there is one.
struct TexturedText {
    std::u16string_view text;
    int x = 0, y = 0, w = 0, h = 0;
    Origin main, shadow;
    bool hasShadow = true;
    int dx = 1, dy = 1;
};

// The block's place in Grad, rounded and kept inside the square (a place
// reaching past it would leave the letters white).
std::array<int, 2> InGrad(Origin at, int w, int h) {
    return {std::clamp(Nearest(at.x), 0, std::max(Grad.Width() - w, 0)),
            std::clamp(Nearest(at.y), 0, std::max(Grad.Height() - h, 0))};
}

// Black letters on white in p, ANDed onto the back buffer and filled from
// Grad by OR; q is the other scratch, for the shadow.
void PrintTextured(Surface& p, Surface& q, const FontSpec& font, const TexturedText& t) {
    if (t.w <= 0 || t.h <= 0) return;
    p.FillRect(0, 0, t.w, t.h, kWhite);
    platform::DrawText(p, 0, 0, t.text, font, kBlack);
    if (t.hasShadow) {
        q.Blit(0, 0, t.w, t.h, p, 0, 0);
        EkranB.Blit(t.x + t.dx, t.y + t.dy, t.w, t.h, q, 0, 0, RasterOp::And);
        const auto [sx, sy] = InGrad(t.shadow, t.w, t.h);
        q.Blit(0, 0, t.w, t.h, Grad, sx, sy, RasterOp::Erase);
        EkranB.Blit(t.x + t.dx, t.y + t.dy, t.w, t.h, q, 0, 0, RasterOp::Paint);
    }
    EkranB.Blit(t.x, t.y, t.w, t.h, p, 0, 0, RasterOp::And);
    const auto [mx, my] = InGrad(t.main, t.w, t.h);
    p.Blit(0, 0, t.w, t.h, Grad, mx, my, RasterOp::Erase);
    EkranB.Blit(t.x, t.y, t.w, t.h, p, 0, 0, RasterOp::Paint);
}

void Restore(int x, int y, int w, int h) { EkranB.Blit(x, y, w, h, Wall, x, y); }

std::u16string Digits(std::int64_t v) {
    const std::string s = std::to_string(v);
    return std::u16string(s.begin(), s.end());
}

// Two digits at least ("00").
std::u16string TwoDigits(std::int64_t v) {
    std::u16string d = Digits(v < 0 ? -v : v);
    if (d.size() < 2) d.insert(0, 1, u'0');
    return v < 0 ? u"-" + d : d;
}

std::u16string TimeOfDay() {
    const std::time_t now = std::time(nullptr);
    const std::tm* local = std::localtime(&now);
    char text[64];
    const std::size_t n = local ? std::strftime(text, sizeof text, "%X", local) : 0;
    return core::Utf8ToUtf16(std::string_view(text, n));
}

void DrawClocks(const Drift& d) {
    const std::int32_t x = Game.BorderX, top = Game.ButtonTop;
    std::u16string run = ClockText(d.t);
    if (Game.PauseStart > 0 && Game.Phase <= PhaseDecided) {
        const std::int32_t s = d.t / 1000;
        run += u'.';
        run += Digits((d.t - s * 1000) / 100 % 10);
    }
    const std::u16string game = ClockText(Nearest(static_cast<double>(Now) - Game.ClockStart));
    const std::u16string wall = TimeOfDay();
    if (SlowComputer < 0) {
        Restore(x, top, 111, Game.StatusBandHeight);
        // Green, through yellow, to red after an hour.
        const double v = std::min(d.t / 36000.0, 100.0);
        platform::DrawText(EkranB, x, top, run, Verdana(12), Rgb(Ramp(v), Ramp(100 - v), 0));
        platform::DrawText(EkranB, x, top + 18, wall, Verdana(8), kWhite);
        platform::DrawText(EkranB, x, Game.CaptionY, game, Verdana(12), 0xFF00FF);
        return;
    }
    // The run clock's texture climbs the square over the first 82 minutes;
    // its shadow follows 144 rows behind, then swings on the sine.
    const std::int32_t row = std::max(494 - d.t / 1000 / 10, 0);
    double shadowRow = row - 144;
    int dx = 1;
    if (shadowRow < 0) {
        shadowRow = d.l + 255.0;
        dx = 2;
    }
    Restore(x, top, 110 + dx, Game.StatusBandHeight);
    const FontSpec clockFont = Verdana(12);
    PrintTextured(IspRez, IspSat, clockFont,
                  {run, x, top, 110, 17, {d.o + 64.0, static_cast<double>(row)}, {d.o + 64.0, shadowRow}, true, dx, 1});
    PrintTextured(IspSat, IspRez, SmallBandFont(PreferredFont2, 8.25),
                  {wall, x, top + 18, 80, 12, {std::fabs(d.l) + 207.0, std::fabs(d.o) + 236.0}, {}, false});
    PrintTextured(IspRez, IspSat, clockFont,
                  {game, x, Game.CaptionY, 105, 17, {std::fabs(d.o) + 224.0, d.l + 64.0},
                   {d.o + 296.0, std::fabs(d.l) + 396.0}, true, dx, 1});
}

// One of the six statistics: its step from the previous x, plain colour,
// block width, and its texture places. A place is (o + x, l + y), or
// (l + x, o + y) when swapped; the shadow's second coordinate is always
// 64 past the other sine.
struct Statistic {
    int step;
    Colour colour;
    int width;
    bool swapped;
    double mainX, mainY, shadowX;
};
constexpr Statistic kStatistics[6] = {
    {0, 0xFF00FF, 105, false, 64, 398, 334},   // my shots
    {0, 0xFF00, 105, true, 128, 392, 280},     // enemy tanks destroyed
    {-6, 0xFFFF00, 80, false, 184, 360, 226},  // my marksmanship
    {8, 0xFF0000, 55, false, 328, 256, 172},   // my tanks lost
    {0, 0xFF, 55, false, 192, 294, 118},       // enemy shots
    {-7, 0xFFFF, 80, true, 128, 256, 64},      // the enemy's efficiency
};

// The six statistics; returns the x of the last.
std::int32_t DrawStatistics(const Drift& d, const BandFigures& f) {
    const std::int32_t s = Game.StatColumnStep, x1 = Game.PanelStartX + 9, y = Game.ButtonTop + 18;
    Restore(x1, y, 6 * s, 18);
    const std::u16string* texts[6] = {&f.myShots,    &f.enemiesDestroyed, &f.marksmanship,
                                      &f.myTanksLost, &f.enemyShots,       &f.enemyEfficiency};
    const FontSpec font = SmallBandFont(PreferredFont2, 8.25);
    std::int32_t x = x1;
    for (int i = 0; i < 6; ++i) {
        const Statistic& st = kStatistics[i];
        if (i > 0) x += s + st.step;
        if (SlowComputer < 0) {
            platform::DrawText(EkranB, x, y, *texts[i], Verdana(8), st.colour);
            continue;
        }
        const double first = st.swapped ? d.l : d.o, second = st.swapped ? d.o : d.l;
        PrintTextured(IspSat, IspRez, font,
                      {*texts[i], x, y, st.width, 17, {first + st.mainX, second + st.mainY},
                       {first + st.shadowX, second + 64.0}});
    }
    return x;
}

// The mood face in the sixth slot: mask, then the face cell.
void DrawMoodFace(int cellX, int cellY) {
    EkranB.Blit(Game.MoodIconX, Game.ButtonTop, 17, 17, bmpSunce, 177, 2, RasterOp::And);
    EkranB.Blit(Game.MoodIconX, Game.ButtonTop, 17, 17, bmpSunce, cellX, cellY, RasterOp::Paint);
}

// The overall efficiency, rising with its value, and the game code under
// it; x6 is the sixth statistic's x.
void DrawEfficiencyAndCode(const Drift& d, const BandFigures& f, std::int32_t x6) {
    const float p = f.overallPercent;
    std::int32_t x7 = x6 + Game.StatColumnStep + 6;
    if (OsClass < 2) x7 -= 14;
    const std::int32_t y7 = Nearest(Game.ButtonTop - 0.11 * p);
    // Down to the foot of the clocks' area, so the game code's lower rows
    // are wiped too.
    Restore(x7, Game.StatusBandTop, Game.BorderX - x7, Game.ButtonTop + Game.StatusBandHeight - Game.StatusBandTop);
    const bool wide = Game.FieldWidth >= 1000;
    const std::int32_t cx = x7 + 3, cy = Game.CaptionY;
    if (SlowComputer < 0) {
        platform::DrawText(EkranB, x7, y7, f.overall, Verdana(0.18 * p + 8.25), Rgb(Ramp(100 - p), Ramp(p), 0));
        platform::DrawText(EkranB, cx, cy, Game.GameCode, Verdana(wide ? 9 : 8, true), 0xC0FF);
    } else {
        const double row = Nearest(4.7 * p);
        const double shadowRow = row - 134 >= 0 ? row - 134 : d.l + 255.0;
        PrintTextured(IspSat, IspRez, SmallBandFont(PreferredFont1, 0.22 * p + 8.25),
                      {f.overall, x7, y7, 177, 41, {std::fabs(d.l), row}, {std::fabs(d.o), shadowRow}, true,
                       p < 35 ? 1 : 2, 1});
        // Sad from 50 % up, angry below: swapped only as the line is crossed.
        if (p >= 50 && Game.LastEfficiency < 50) DrawMoodFace(177, 23);
        if (p < 50 && Game.LastEfficiency >= 50) DrawMoodFace(198, 23);
        PrintTextured(IspSat, IspRez, SmallBandFont(PreferredFont2, wide ? 9 : 8, true),
                      {Game.GameCode, cx, cy, 165, 14, {d.o + 180.0, d.l + 288.0}, {d.o + 180.0, d.l + 104.0}});
    }
    Game.LastEfficiency = p;
}

}  // namespace

std::u16string ClockText(std::int32_t ms) {
    const std::int32_t s = ms / 1000;
    std::int32_t r = s;
    std::u16string text;
    if (s >= 86400) {
        text += Digits(ms / 86400000) + u':';
        r = s % 86400;
    }
    if (s > 3599) {
        text += TwoDigits(r / 3600) + u':';
        r %= 3600;
    }
    if (s > 59) {
        text += TwoDigits(r / 60) + u':';
        r %= 60;
    }
    return text + TwoDigits(r);
}

Percent PercentOf(std::int32_t part, std::int32_t whole) {
    Percent p;
    p.hundredths = Nearest(10000.0 * part / whole);
    p.value = static_cast<float>(p.hundredths / 100.0);
    return p;
}

std::u16string PercentText(Percent p) {
    const std::int64_t h = p.hundredths;
    const std::int64_t m = h < 0 ? -h : h;
    std::u16string text = Digits(m / 100) + UserNumberSigns.decimal;
    text += static_cast<char16_t>(u'0' + m % 100 / 10);
    text += static_cast<char16_t>(u'0' + m % 10);
    return (h < 0 ? u"-" : u"") + text + u'%';
}

BandFigures CurrentBandFigures() {
    const std::int32_t shots = Game.MyShots, destroyed = Game.EnemiesDestroyed;
    const std::int32_t lost = Game.MyTanksLost, enemyShots = Game.EnemyShots;
    BandFigures f;
    f.myShots = Digits(shots);
    f.enemiesDestroyed = Digits(destroyed);
    f.myTanksLost = Digits(lost);
    f.enemyShots = Digits(enemyShots);
    f.marksmanship = shots == 0 || destroyed >= shots ? u"100%" : PercentText(PercentOf(destroyed, shots));
    f.enemyEfficiency = enemyShots == 0     ? u"0%"
                        : lost >= enemyShots ? u"100%"
                                             : PercentText(PercentOf(lost, enemyShots));
    if (lost == 0) {
        f.overall = u"100%";
        f.overallPercent = 100.0f;
    } else {
        const Percent p = PercentOf(destroyed, Nearest(static_cast<double>(lost) + destroyed));
        f.overall = PercentText(p);
        f.overallPercent = p.value;
    }
    return f;
}

void DrawStatusBand(int quick) {
    if (quick == 0) StatusRefreshTime = Now;
    for (Surface* s : {&IspRez, &IspSat})
        if (s->Width() != BandScratchWidth || s->Height() != BandScratchHeight)
            s->Resize(BandScratchWidth, BandScratchHeight);
    const Drift d = DriftNow();
    const BandFigures f = CurrentBandFigures();
    if (quick == 0) DrawClocks(d);
    const std::int32_t x6 = DrawStatistics(d, f);
    DrawEfficiencyAndCode(d, f, x6);
    FrameDirty = 1;
}

void PaintGradientSquare() {
    if (Grad.Width() != kGradSide || Grad.Height() != kGradSide) Grad.Resize(kGradSide, kGradSide);
    // Red, magenta, blue across the top; yellow, white and a blue-cyan
    // through the middle; green, a sea green and cyan along the bottom.
    static constexpr platform::GradientVertex kPoints[9] = {
        {0, 0, 0xFF00, 0, 0},          {256, 0, 0xFF00, 0, 0xFF00},        {512, 0, 0, 0, 0xFF00},
        {0, 256, 0xFF00, 0xFF00, 0},   {256, 256, 0xFF00, 0xFF00, 0xFF00}, {512, 256, 0, 0x7F00, 0xFF00},
        {0, 512, 0, 0xFF00, 0},        {256, 512, 0, 0xFF00, 0x7F00},      {512, 512, 0, 0xFF00, 0xFF00},
    };
    static constexpr std::array<int, 3> kTriangles[8] = {{0, 1, 4}, {0, 3, 4}, {1, 2, 4}, {2, 5, 4},
                                                         {3, 6, 4}, {6, 7, 4}, {5, 8, 4}, {7, 8, 4}};
    Grad.GradientTriangles(kPoints, kTriangles);
}
