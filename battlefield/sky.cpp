#include "battlefield/sky.h"

#include <algorithm>
#include <cstdint>

#include "core/bounded.h"
#include "core/numbers.h"
#include "game/gamecycle.h"
#include "game/mainwindow.h"
#include "game/playwindow.h"
#include "game/state.h"
#include "platform/clock.h"

using core::Floor;
using core::Nearest;
using platform::Rnd;

namespace {

constexpr platform::Colour Rgb(std::int32_t r, std::int32_t g, std::int32_t b) {
    return static_cast<platform::Colour>(r + 256 * g + 65536 * b);
}

}  // namespace

void DrawSky() {
    const std::int32_t width = Game.ScreenWidth;
    const std::int32_t height = Game.ScreenHeight;
    const std::int32_t topGreen = Nearest(Floor(55 * Rnd()) + 200.0);
    // Two draws multiplied: small products, and so many bands, are likely.
    const double r1 = Rnd(), r2 = Rnd();
    const std::int32_t bands = Nearest(topGreen - Floor(128 * r1 * r2));
    // A picture lower than the band count still needs bands of 1 px, or the
    // loop below would never move on.
    const std::int32_t band = std::max(1, height / bands);
    EkranB.SetPenWidth(band);
    std::int32_t green = topGreen;
    for (std::int64_t y = 0; y <= height; y += band) {
        EkranB.SetPenColour(Rgb(0, green, 255));
        EkranB.MoveTo(-1, static_cast<int>(y));
        EkranB.LineTo(width, static_cast<int>(y));
        if (green > 0) --green;
    }
    // The fade moves on only with the hills.
    if (FadePace > 0) FadeToNewGame(FadeStep);
}

void DrawHills() {
    const std::int32_t width = Game.FieldWidth;
    const std::int32_t height = Game.FieldHeight;
    const std::int32_t low = Game.ButtonTop - 85;
    std::int32_t base = Nearest((0.25 * Rnd() + 0.2) * height);
    std::int32_t ceiling = 0;
    std::int32_t shade = 0;
    EkranB.SetPenWidth(1);
    core::DynArray<std::int32_t> ridge;  // the layer behind, per column
    ridge.Redim(0, width);
    for (std::int32_t n = 5; n >= 1; --n) {
        shade += 35;
        // My side of the border line is lighter than the enemy's.
        const platform::Colour mySide = Rgb(0, shade + 25, 250 - shade);
        const platform::Colour enemySide = Rgb(0, shade + 10, 235 - shade);
        base = Nearest((0.05 * Rnd() + 0.05) * height + base);
        std::int32_t y = base;
        const std::int32_t div = std::max(2, Floor(n * Rnd()) + 1);
        ceiling = Nearest(0.1 * height + ceiling);
        for (std::int32_t i = 0; i <= width; ++i) {
            const std::int32_t magnitude = Floor(6 * Rnd()) + 3;
            std::int32_t g = magnitude * (2 - Floor(5 * Rnd()));
            if (n < 5) {
                // Stay within reach of the ridge behind.
                const std::int32_t m = ridge[i];
                const std::int32_t reach = (low - m) / div;
                if (y > m + reach && g > 0) g = -g;
                if (y < m - reach && g < 0) g = -g;
            }
            if (y < ceiling && g < 0) g = -g;
            if (y > low && g > 0) g = -g;
            y += g;
            if (n > 1) ridge[i] = y;
            EkranB.SetPenColour(i < Game.BorderX ? mySide : enemySide);
            EkranB.MoveTo(i, y);
            EkranB.LineTo(i, height);
        }
        FadeStepOnward();
    }
}
