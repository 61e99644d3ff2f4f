#include "battlefield/explosions.h"

#include <algorithm>
#include <cstdlib>

#include "battlefield/records.h"
#include "core/numbers.h"
#include "game/mainloop.h"
#include "game/mainwindow.h"
#include "game/state.h"
#include "platform/clock.h"

using core::Floor;
using platform::Rnd;

std::int32_t ExplWidth = 0;
std::int32_t ExplHeight = 0;

namespace {

constexpr std::int32_t kLife = 40;  // steps of 50 ms: two seconds

// A pixel of the tank's picture: above the ground, and drawn over the
// static background.
bool OfTheTank(std::int32_t x, std::int32_t y) {
    if (x < Terrain.Lower() || x > Terrain.Upper() || y >= Terrain[x].SurfaceY) return false;
    return ((EkranB.GetPixel(x, y) ^ Wall.GetPixel(x, y)) & 0x00FFFFFFu) != 0;
}

// Fills the explosion's particles from index −15 upwards.
class ParticleFill {
public:
    explicit ParticleFill(ExplosionSlot& slot) : slot_(slot) {}
    bool Full() const { return next_ > 15; }
    int Count() const { return next_ + 15; }
    void Offer(std::int32_t x, std::int32_t y) {
        if (Full() || !OfTheTank(x, y)) return;
        slot_.Particles[next_] = Particle{x, y};
        next_ += 1;
    }

private:
    ExplosionSlot& slot_;
    int next_ = -15;
};

// One chip of fire at (x, y), smaller as the explosion dies down; not erased
// by itself: the tank layer's next step restores the area it widens.
void DrawChip(std::int32_t x, std::int32_t y, std::int32_t life) {
    const std::int32_t n = core::Nearest(life / 8.0);
    const std::int32_t w = Floor(n * Rnd()) + 1;
    const std::int32_t h = Floor(n * Rnd()) + 1;
    const std::int32_t sx = Floor((ExplWidth - w) * Rnd()) + 1;
    const std::int32_t sy = Floor((ExplHeight - h) * Rnd()) + 1;
    EkranB.Blit(x, y, w, h, Expl, sx, sy);
    FrameDirty = 1;
    DirtyMinX = std::min(DirtyMinX, x);
    DirtyMaxX = std::max(DirtyMaxX, x);
    DirtyMinY = std::min(DirtyMinY, y);
    DirtyMaxY = std::max(DirtyMaxY, y);
}

// One debris step of a particle: it may drift outwards (the outer ones
// most), rises for nine steps, then falls, and dies when it reaches the
// ground. One that would drift off the field stays where it is, undrawn.
void MoveParticle(Particle& p, int b, std::int32_t life) {
    std::int32_t x = p.X;
    if (life >= 11 && life <= 29 && Rnd() < std::abs(b) * 0.75 / 15) x += core::Sgn(b);
    if (x <= 0 || x >= Game.FieldWidth) return;
    const std::int32_t y = p.Y + core::Sgn(30 - life);
    if (y >= Terrain[x].SurfaceY) {
        p.X = 0;
        return;
    }
    p.X = x;
    p.Y = y;
    DrawChip(x, y, life);
}

}  // namespace

void StartExplosion(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom) {
    int free = 0;
    for (int i = 1; i <= 50 && free == 0; ++i)
        if (Explosions[i].Life == 0) free = i;
    if (free == 0) return;
    ExplosionSlot& slot = Explosions[free];
    slot.X = left;
    slot.Y = top;
    slot.Life = kLife;
    // Nothing of the slot's previous explosion comes back to life.
    slot.Particles.Clear();

    ParticleFill fill(slot);
    // Coarse: every third column, every fifth row, from random offsets.
    std::int32_t x = left + Floor(3 * Rnd());
    for (; x <= right && !fill.Full(); x += 3)
        for (std::int32_t y = top + Floor(5 * Rnd()); y <= bottom && !fill.Full(); y += 5)
            fill.Offer(x, y);
    // Fine, when the coarse pass found too few: every pixel, right to left.
    if (x > right && fill.Count() < 30)
        for (std::int32_t c = right; c >= left && !fill.Full(); --c)
            for (std::int32_t y = top; y <= bottom && !fill.Full(); ++y) fill.Offer(c, y);
    DebrisTimer.Period = 50;
}

void AnimateDebris() {
    DebrisTimer.Period = 0;
    for (int i = 1; i <= 50; ++i) {
        ExplosionSlot& slot = Explosions[i];
        if (slot.Life <= 0) continue;
        slot.Life -= 1;
        const std::int32_t life = slot.Life;
        if (life == 0) continue;  // free again; nothing more is drawn
        DebrisTimer.Period = 50;
        for (int b = -15; b <= 15; ++b) {
            Particle& p = slot.Particles[b];
            if (p.X > 0) MoveParticle(p, b, life);
        }
    }
}
