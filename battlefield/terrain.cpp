#include "battlefield/terrain.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "battlefield/records.h"
#include "core/numbers.h"
#include "game/gamecycle.h"
#include "game/mainwindow.h"
#include "game/playwindow.h"
#include "game/state.h"
#include "network/netstate.h"
#include "platform/clock.h"

using core::Floor;
using core::Nearest;
using platform::Colour;
using platform::Rnd;

RimPalette RisePalette, FlatPalette, FallPalette;

namespace {

constexpr Colour Rgb(std::int32_t r, std::int32_t g, std::int32_t b) {
    return static_cast<Colour>(r + 256 * g + 65536 * b);
}

// By distance d = 0..10 (rows): rising, flat and falling ground, each with
// boundaries b = 0..3; 0 where a boundary has no such distance.
constexpr Colour kPalettes[11][3][4] = {
    {{0xBAEAB3, 0xCEECBD, 0xC7E2BC, 0xAAD28C},
     {0x8EC355, 0xBCDFA7, 0x94C87D, 0x8CB96E},
     {0x449600, 0x33810E, 0x2A8019, 0x5A9B4B}},
    {{0xCAF5C0, 0xCAEBB6, 0xCCE3C3}, {0x78B94E, 0xA7D29B, 0x92CA7A}, {0x359100, 0x3F8612, 0x2C841A}},
    {{0xAFEAAC, 0xC3EAAC, 0xBDE0AC}, {0x8BB944, 0xA1CB8C, 0x8ECB74}, {0x388C00, 0x428D13, 0x2E851B}},
    {{0xA7E89B, 0xB1DE9B, 0x77CC6B}, {0x87C344, 0x94C970, 0x74C35D}, {0x3D9100, 0x458A14, 0x2C8018}},
    {{0xBBF2AF, 0x7FCE65, 0x7ACF6E}, {0x84B64E, 0x6DB85B, 0x7DC767}, {0x449600, 0x3F8D15, 0x2E8219}},
    {{0x89DE87, 0x4DB956}, {0x7FBD55, 0x4FAF49}, {0x40980A, 0x3C8F14}},
    {{0x61CE51, 0x2FA338}, {0x61BA44, 0x46AC36}, {0x409A0F, 0x3F9116}},
    {{0x4DAF3C}, {0x4DAF40}, {0x42A012}},
    {{0x39A326}, {0x43A53E}, {0x3D9F12}},
    {{0x3BA427}, {0x269B29}, {0x379B0F}},
    {{0x3CA528}, {0x37A014}, {0x3A9E11}},
};

// The palette of a column by its slope; the shading's side (-1, 0, +1) picks
// the same way.
const RimPalette& PaletteFor(std::int32_t slope) {
    return slope < 0 ? RisePalette : slope > 0 ? FallPalette : FlatPalette;
}

// The ground as the walk leaves it: the surface's rim line B1 and the lower
// edges B2, B3, B4 of layers 1 to 3, per column -10..W + 10; below layer 4
// lies the bottom of the field.
struct Layers {
    core::FixedArray<core::DynArray<std::int32_t>, 1, 4> edge;
    std::int32_t height = 0;

    std::int32_t Top(int k, std::int32_t x) const { return edge[k][x]; }
    std::int32_t Bottom(int k, std::int32_t x) const { return k == 4 ? height : edge[k + 1][x]; }
};

// The smoothed random walk that gives the surface and the three lower edges.
class TerrainWalk {
public:
    TerrainWalk(std::int32_t start, bool network, Layers& layers)
        : network_(network), layers_(layers), h_(start), s_(start), u_(start) {
        scale_ = TerrainSegmentScale(Game.Landscape);
        for (int f = 0; f < 3; ++f) p_[f] = q_[f] = EdgeTarget(start, f);
        zoneMax_[4] = Game.FieldHeight;
    }

    void Step(std::int32_t x) {
        if (--c_ <= 0) {
            c_ = TerrainSegmentLength(scale_);
            g_ += d_;
            if (g_ > 2) d_ = -1;
            if (g_ < 0) d_ = 1;
        }
        const std::int32_t height = Game.FieldHeight;
        if (network_) {
            u_ = Terrain[x].SurfaceY;
        } else {
            h_ += g_ - Floor(3 * Rnd());
            // High enough: start falling. Too low: start climbing.
            if (h_ < height / 2 && g_ < 1) g_ = 1, d_ = 1;
            if (h_ > Game.ButtonTop - 85 && g_ > 1) g_ = 1, d_ = -1;
            s_ = (h_ + s_) / 2;
            u_ = (s_ + u_) / 2;
            Terrain[x].SurfaceY = u_;
        }
        layers_.edge[1][x] = u_ - 2;
        for (int f = 0; f < 3; ++f) {
            const std::int32_t target = EdgeTarget(u_, f);
            if (network_) {
                // Both sides must paint the same ground: no smoothing.
                layers_.edge[f + 2][x] = target;
            } else {
                p_[f] = (target + p_[f]) / 2;
                q_[f] = (p_[f] + q_[f]) / 2;
                layers_.edge[f + 2][x] = q_[f];
            }
        }
        if (Game.PeerBorderX < x && x <= Game.BorderX) {
            zoneMax_[0] = std::max(zoneMax_[0], u_);
            for (int k = 1; k <= 3; ++k) zoneMax_[k] = std::max(zoneMax_[k], layers_.edge[k + 1][x]);
        }
        lowest_ = std::max(lowest_, u_);
        highest_ = std::min(highest_, u_);
    }

    // The largest surface y and B2, B3, B4 over the battle zone; [4] the
    // field's bottom.
    std::int32_t (&ZoneMax())[5] { return zoneMax_; }
    std::int32_t Lowest() const { return lowest_; }
    std::int32_t Highest() const { return highest_; }

private:
    // A quarter, half and three quarters of the way from the surface down.
    static std::int32_t EdgeTarget(std::int32_t surface, int f) {
        static constexpr double kFractions[3] = {0.25, 0.5, 0.75};
        return Nearest((Game.FieldHeight - surface) * kFractions[f] + surface);
    }

    bool network_;
    Layers& layers_;
    float scale_ = 0.0f;
    std::int32_t g_ = 1, d_ = -1, c_ = 0;  // slope, its turn, columns left in the segment
    std::int32_t h_, s_, u_;               // raw height, first smoothing, surface
    std::int32_t p_[3] = {}, q_[3] = {};   // the edges' two smoothing registers
    std::int32_t zoneMax_[5] = {};
    std::int32_t lowest_ = 0;
    std::int32_t highest_ = Game.FieldHeight;
};

// Received ground far outside the field could only be a broken transfer; it
// would also overflow the painting's arithmetic.
void RefuseWildSurface(std::int32_t width) {
    for (std::int32_t x = -10; x <= width + 9; ++x) {
        const std::int32_t y = Terrain[x].SurfaceY;
        if (y < -platform::CoordinateLimit || y > platform::CoordinateLimit)
            throw core::ConversionError();
    }
}

// Layer k's horizontal strata between the zone maxima above and below it;
// returns the first row they may cover.
std::int32_t PaintStrata(int k, std::int32_t (&zoneMax)[5]) {
    const std::int32_t w = 15 * (k - 1);
    const std::int32_t blue = 5 * k + 40;
    const std::int32_t bottom = zoneMax[k];
    std::int32_t top = zoneMax[k - 1];
    const bool thin = bottom - top <= 50;
    top = std::max(top, bottom - (thin ? 30 : 60));
    const std::int32_t left = k < 4 ? Game.PeerBorderX : 0;
    const std::int32_t right = k < 4 ? Game.BorderX : Game.FieldWidth;
    std::int32_t red = w, green = 160 - w;
    for (std::int32_t y = top; y <= bottom; ++y) {
        if (thin) {
            red = w + 1 + (y - top);
            green = 160 - red;
        } else {
            if (y % 2 != 0) red += 1;
            if (y % 2 == 0) green -= 1;
        }
        EkranB.SetPenColour(Rgb(red, green, blue));
        EkranB.MoveTo(left, y);
        EkranB.LineTo(right, y);
    }
    return top;
}

// Outside the battle zone each column of layer k fades from a lighter green
// at the layer's top towards its colour over a random part of its depth.
void PaintRun(int k, std::int32_t x, const Layers& layers, std::int32_t strataTop) {
    const std::int32_t w = 15 * (k - 1);
    const std::int32_t blue = 5 * k + 40;
    const std::int32_t top = layers.Top(k, x);
    const std::int32_t bottom = layers.Bottom(k, x);
    const std::int32_t n = Nearest((0.25 * Rnd() + 0.5) * (bottom - top) + top) - top;
    // Edges that cross leave no depth for a run (and n + 1 may be 0).
    if (n < 0) return;
    const float step = static_cast<float>(15 + 2 * (5 - k)) / static_cast<float>(n + 1);
    for (std::int32_t j = 0; j <= n; ++j) {
        const std::int32_t v =
            std::clamp(Nearest(2 * (5 - k) + w + 15 - static_cast<double>(step) * j), 0, 160);
        const Colour colour = Rgb(v, 160 - v, blue);
        const std::int32_t y = top + j;
        // The bottom layer's strata cover the whole width; a run only darkens them.
        if (k == 4 && y >= strataTop && !(colour < EkranB.GetPixel(x, y))) continue;
        EkranB.SetPixel(x, y, colour);
    }
}

// How one boundary's shading looks for its neighbours.
struct ShadeRule {
    int b;                  // palette column
    std::int32_t depth;     // rows below the boundary
    std::int32_t reach;     // neighbours looked at on each side
    std::int32_t limit;     // largest squared distance shaded
    bool steepEnds;         // a neighbour too far above or below ends the search
};

// Colours the pixels below boundary `line` at column x by their distance to
// the nearest point of the line nearby and the side that point lies on.
void ShadeBelow(std::int32_t x, const core::DynArray<std::int32_t>& line, const ShadeRule& rule,
                std::int32_t firstNeighbour) {
    const std::int64_t own = line[x];
    for (std::int32_t depth = 1; depth <= rule.depth; ++depth) {
        const std::int64_t y = own + depth;
        std::int64_t best = std::int64_t{depth} * depth + 1;
        std::int32_t side = 0;
        const std::int32_t last = std::min(depth, rule.reach);
        for (std::int32_t i = firstNeighbour; i <= last; ++i) {
            const std::int64_t ii = std::int64_t{i} * i;
            const std::int64_t left = y - line[x - i];
            if (rule.steepEnds && std::llabs(left) > 30 - 3 * i) break;
            if (ii + left * left < best) best = ii + left * left, side = -1;
            const std::int64_t right = y - line[x + i];
            if (rule.steepEnds && std::llabs(right) > 30 - 3 * i) break;
            if (ii + right * right < best) best = ii + right * right, side = 1;
        }
        if (best > rule.limit) break;
        const std::int32_t d = Nearest(std::sqrt(static_cast<double>(best)));
        EkranB.SetPixel(x, static_cast<int>(y), PaletteFor(side)[rule.b][d]);
    }
}

// The bright rim along each boundary of column x.
void PaintRim(std::int32_t x, const Layers& layers, const RimPalette& p, bool rising) {
    const std::int32_t b1 = layers.Top(1, x), b2 = layers.Top(2, x);
    const std::int32_t b3 = layers.Top(3, x), b4 = layers.Top(4, x);
    EkranB.SetPixel(x, b1, p[0][0]);
    EkranB.SetPixel(x, b1 + 1, p[0][0]);
    EkranB.SetPixel(x + 1, b1 + 1, p[0][0]);
    EkranB.SetPixel(x, b2, p[1][0]);
    EkranB.SetPixel(x, b2 + 1, p[1][0]);
    EkranB.SetPixel(rising ? x - 1 : x + 1, b2 + 1, p[1][0]);
    EkranB.SetPixel(x, b3, p[2][0]);
    EkranB.SetPixel(x, b3 + 1, p[2][0]);
    EkranB.SetPixel(x, b4, p[3][0]);
    EkranB.SetPixel(x + 1, b4, p[3][0]);
    EkranB.SetPixel(x, b4 + 1, p[3][0]);
}

void PaintLayers(const Layers& layers, std::int32_t (&zoneMax)[5]) {
    const std::int32_t width = Game.FieldWidth;
    for (int k = 1; k <= 4; ++k) {
        const std::int32_t w = 15 * (k - 1);
        EkranB.SetPenColour(Rgb(w, 160 - w, 5 * k + 40));
        for (std::int32_t x = 0; x <= width; ++x) {
            EkranB.MoveTo(x, layers.Top(k, x));
            EkranB.LineTo(x, layers.Bottom(k, x));
        }
        // The offsets add up from layer to layer.
        zoneMax[0] += 8;
        zoneMax[1] += 3;
        zoneMax[2] += 2;
        zoneMax[3] += 1;
        const std::int32_t strataTop = PaintStrata(k, zoneMax);
        for (std::int32_t x = 0; x <= width; ++x)
            if (x < Game.PeerBorderX || x > Game.BorderX) PaintRun(k, x, layers, strataTop);
        FadeStepOnward();
    }
}

void PaintRimsAndShading(const Layers& layers) {
    static constexpr ShadeRule kSurface{0, 31, 10, 100, true};
    static constexpr ShadeRule kEdge2{1, 19, 6, 36, false};
    static constexpr ShadeRule kEdge3{2, 13, 4, 16, false};
    // The battle zone and, in single play, everything left of it.
    const std::int32_t firstShaded = Game.PeerBorderX != 0 ? Game.PeerBorderX + 1 : 0;
    std::int32_t shaded = 0;
    for (std::int32_t x = 0; x <= Game.FieldWidth; ++x) {
        const std::int32_t slope = Terrain[x].Slope;
        PaintRim(x, layers, PaletteFor(slope), slope < 0);
        if (x < firstShaded || x >= Game.BorderX) continue;
        ShadeBelow(x, layers.edge[1], kSurface, slope > 0 ? 1 : 0);
        ShadeBelow(x, layers.edge[2], kEdge2, 1);
        ShadeBelow(x, layers.edge[3], kEdge3, 1);
        if (++shaded % 101 == 0) FadeStepOnward();
    }
}

}  // namespace

void InitTerrainPalettes() {
    RimPalette* const palettes[3] = {&RisePalette, &FlatPalette, &FallPalette};
    for (int d = 0; d <= 10; ++d)
        for (int kind = 0; kind < 3; ++kind)
            for (int b = 0; b <= 3; ++b) (*palettes[kind])[b][d] = kPalettes[d][kind][b];
}

float TerrainSegmentScale(std::int32_t landscape) {
    return static_cast<float>((landscape - Rnd()) * 10);
}

std::int32_t TerrainSegmentLength(float scale) { return Floor(Rnd() * scale) + 10; }

void GenerateTerrain() {
    const std::int32_t width = Game.FieldWidth;
    const std::int32_t height = Game.FieldHeight;
    const bool network = Net.State >= 2;
    if (network) RefuseWildSurface(width);
    const std::int32_t start =
        network ? Net.NetStartHeight : Nearest((Game.ButtonTop - 85) - 0.1 * height * Rnd());
    for (std::int32_t x = -30; x <= -11; ++x) Terrain[x].SurfaceY = start;

    Layers layers;
    layers.height = height;
    for (int k = 1; k <= 4; ++k) layers.edge[k].Redim(-10, width + 10);
    TerrainWalk walk(start, network, layers);
    // The first step only moves the walk on: its column is written again two
    // steps later.
    walk.Step(-9);
    for (std::int32_t x = -10; x <= width + 9; ++x) walk.Step(x);

    for (std::int32_t x = width + 10; x <= width + 30; ++x)
        Terrain[x].SurfaceY = Terrain[width + 9].SurfaceY;
    for (std::int32_t x = -29; x <= width + 30; ++x)
        Terrain[x].Slope = Terrain[x].SurfaceY - Terrain[x - 1].SurfaceY;
    FadeStepOnward();

    // The ranking panel may grow over the sky down to 25 px above the hills'
    // highest ground.
    const std::int32_t panel = walk.Highest() - 25 - Wb.Top;
    for (GameState* state : {&Game, &NextGame}) {
        state->SurfaceMaxY = walk.Lowest();
        state->SkyPanelHeight = panel;
    }

    PaintLayers(layers, walk.ZoneMax());
    PaintRimsAndShading(layers);
}

void BuildTankPlacement() {
    const std::int32_t width = Game.FieldWidth;
    const bool network = Net.State >= 2;
    // The surface's drop across the columns a tank of class c rests on.
    const auto drop = [](std::int32_t x, int c) {
        return Terrain[x + TiltTable[c].SpanRight].SurfaceY -
               Terrain[x - TiltTable[c].SpanLeft].SurfaceY;
    };
    if (!network) {
        // Steepest first, falling before rising.
        struct Test {
            int tilt;
            std::int32_t threshold;  // positive: drop at least; negative: at most
        };
        static constexpr Test kTests[8] = {{4, 19}, {5, -19}, {3, 13}, {6, -13},
                                           {2, 8},  {7, -8},  {1, 2},  {8, -2}};
        for (std::int32_t x = -10; x <= width + 10; ++x) {
            std::int32_t tilt = 0;
            for (const Test& t : kTests) {
                const std::int32_t dy = drop(x, t.tilt);
                if (t.threshold > 0 ? dy >= t.threshold : dy <= t.threshold) {
                    tilt = t.tilt;
                    break;
                }
            }
            Terrain[x].Tilt = tilt;
        }
    }
    for (std::int32_t x = -10; x <= width + 10; ++x) {
        TerrainColumn& column = Terrain[x];
        if (!network) {
            // A class that differs from two equal neighbours is smoothed away.
            if (Terrain[x - 1].Tilt == Terrain[x + 1].Tilt) column.Tilt = Terrain[x - 1].Tilt;
            column.MirrorTilt = MirrorOf(column.Tilt);
        }
        const TiltEntry& e = TiltTable[column.Tilt];
        column.SpriteX = x - e.AnchorX;
        column.SpriteY =
            (Terrain[x - e.SpanLeft].SurfaceY + Terrain[x + e.SpanRight].SurfaceY) / 2 - e.AnchorY;
    }
    FadeStepOnward();
}
