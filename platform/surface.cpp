#include "platform/surface.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <optional>

namespace platform {

namespace {

using i64 = std::int64_t;
// Squares of the stroke geometry outgrow 64 bits; GCC and Clang both have it.
__extension__ typedef __int128 i128;

// The three colour bytes of a stored pixel.
constexpr Pixel ColourBits = 0x00FFFFFFu;

// A transfer that lies wholly inside both pictures.
struct Transfer {
    int dx, dy, sx, sy, w, h;
};

// Clips a w × h transfer from (sx, sy) of a srcW × srcH picture to (dx, dy)
// of a dstW × dstH picture, trimming both ends alike so the two stay aligned.
// Wide integers keep extreme arguments from overflowing.
std::optional<Transfer> Clip(i64 dx, i64 dy, i64 w, i64 h, i64 sx, i64 sy, int srcW, int srcH,
                             int dstW, int dstH) {
    if (w <= 0 || h <= 0) return std::nullopt;
    const i64 cutX = std::max({i64{0}, -dx, -sx});
    const i64 cutY = std::max({i64{0}, -dy, -sy});
    dx += cutX, sx += cutX, w -= cutX;
    dy += cutY, sy += cutY, h -= cutY;
    w = std::min({w, dstW - dx, srcW - sx});
    h = std::min({h, dstH - dy, srcH - sy});
    if (w <= 0 || h <= 0) return std::nullopt;
    return Transfer{static_cast<int>(dx), static_cast<int>(dy), static_cast<int>(sx),
                    static_cast<int>(sy), static_cast<int>(w), static_cast<int>(h)};
}

// The same clip for one rectangle on one picture.
std::optional<Transfer> ClipRect(int x, int y, int w, int h, int picW, int picH) {
    return Clip(x, y, w, h, x, y, picW, picH, picW, picH);
}

// d = op(s, d) over h rows of w pixels. Row r starts at first + r × stride,
// so a negative stride walks a buffer upwards. The op is a lambda and is
// inlined: the inner loop makes no call.
template <typename Op>
void CombineRows(Pixel* dst, std::ptrdiff_t dstStride, const Pixel* src, std::ptrdiff_t srcStride,
                 int w, int h, Op op) {
    for (int r = 0; r < h; ++r) {
        Pixel* d = dst + r * dstStride;
        const Pixel* s = src + r * srcStride;
        for (int i = 0; i < w; ++i) d[i] = op(s[i], d[i]);
    }
}

// Where a transfer reads its source rows. A surface read and written in one
// call through rectangles that meet is read from a copy taken first.
const Pixel* SourceRows(const Surface& source, const Surface& target, const Transfer& t,
                        std::vector<Pixel>& copy, std::ptrdiff_t& stride) {
    const Pixel* first =
        source.Pixels() + static_cast<std::ptrdiff_t>(t.sy) * source.Width() + t.sx;
    stride = source.Width();
    const bool overlaps = &source == &target && std::abs(t.dx - t.sx) < t.w &&
                          std::abs(t.dy - t.sy) < t.h;
    if (!overlaps) return first;
    copy.resize(static_cast<std::size_t>(t.w) * static_cast<std::size_t>(t.h));
    CombineRows(copy.data(), t.w, first, stride, t.w, t.h, [](Pixel s, Pixel) { return s; });
    stride = t.w;
    return copy.data();
}

// Where a DIB area meets a picW × picH surface: the clipped rectangle, and
// the start of its first line in the caller's buffer with the step to the
// next line (negative for bottom-up rows). Nothing when the buffer is refused
// or the area misses the surface.
struct DibPlace {
    Transfer area;
    std::ptrdiff_t first;
    std::ptrdiff_t stride;
};
std::optional<DibPlace> PlaceDib(int x, int y, int width, int lines, DibOrder order,
                                 std::size_t bufferSize, int picW, int picH) {
    if (width <= 0 || lines <= 0 ||
        bufferSize < static_cast<std::size_t>(width) * static_cast<std::size_t>(lines))
        return std::nullopt;
    const auto r = ClipRect(x, y, width, lines, picW, picH);
    if (!r) return std::nullopt;
    const bool topDown = order == DibOrder::TopDown;
    const int row = r->dy - y;
    const int bufferRow = topDown ? row : lines - 1 - row;
    return DibPlace{*r, static_cast<std::ptrdiff_t>(bufferRow) * width + (r->dx - x),
                    topDown ? width : -static_cast<std::ptrdiff_t>(width)};
}

// DIB transfers carry only the three colour bytes.
constexpr auto ColourOnly = [](Pixel s, Pixel) { return s & ColourBits; };

bool WithinLimit(i64 v) { return v >= -CoordinateLimit && v <= CoordinateLimit; }

bool VerticesUsable(std::span<const GradientVertex> vertices, std::span<const int> indices) {
    return std::all_of(indices.begin(), indices.end(), [&](int i) {
        return i >= 0 && static_cast<std::size_t>(i) < vertices.size() &&
               WithinLimit(vertices[static_cast<std::size_t>(i)].x) &&
               WithinLimit(vertices[static_cast<std::size_t>(i)].y);
    });
}

// A pixel from 16-bit channels weighted by wa and wb out of wa + wb (the high
// byte of the truncated mean).
Pixel Mix(const GradientVertex& a, i64 wa, const GradientVertex& b, i64 wb) {
    const i64 total = wa + wb;
    const auto channel = [&](std::uint16_t ca, std::uint16_t cb) {
        return static_cast<Pixel>((ca * wa + cb * wb) / total) >> 8;
    };
    return (channel(a.red, b.red) << 16) | (channel(a.green, b.green) << 8) |
           channel(a.blue, b.blue);
}

// Twice the signed area of the triangle (a, b, p). Taken with the sign of the
// whole triangle, the three of a point are its barycentric shares, scaled by
// twice the triangle's area.
i64 Edge(const GradientVertex& a, const GradientVertex& b, i64 px, i64 py) {
    return (i64{b.x} - a.x) * (py - a.y) - (i64{b.y} - a.y) * (px - a.x);
}

void FillTriangle(Surface& s, const GradientVertex& v0, const GradientVertex& v1,
                  const GradientVertex& v2) {
    i64 area = Edge(v0, v1, v2.x, v2.y);
    if (area == 0) return;
    const i64 sign = area > 0 ? 1 : -1;
    area *= sign;
    const int left = std::max(0, std::min({v0.x, v1.x, v2.x}));
    const int right = std::min({s.Width() - 1, std::max({v0.x, v1.x, v2.x})});
    const int top = std::max(0, std::min({v0.y, v1.y, v2.y}));
    const int bottom = std::min({s.Height() - 1, std::max({v0.y, v1.y, v2.y})});
    for (int y = top; y <= bottom; ++y) {
        Pixel* row = s.Pixels() + static_cast<std::ptrdiff_t>(y) * s.Width();
        for (int x = left; x <= right; ++x) {
            // Each weight is the share of the vertex opposite its edge.
            const i64 w0 = Edge(v1, v2, x, y) * sign;
            const i64 w1 = Edge(v2, v0, x, y) * sign;
            const i64 w2 = Edge(v0, v1, x, y) * sign;
            if (w0 < 0 || w1 < 0 || w2 < 0) continue;
            const auto channel = [&](std::uint16_t c0, std::uint16_t c1, std::uint16_t c2) {
                return static_cast<Pixel>((c0 * w0 + c1 * w1 + c2 * w2) / area) >> 8;
            };
            row[x] = (channel(v0.red, v1.red, v2.red) << 16) |
                     (channel(v0.green, v1.green, v2.green) << 8) |
                     channel(v0.blue, v1.blue, v2.blue);
        }
    }
}

void FillGradientRect(Surface& s, const GradientVertex& a, const GradientVertex& b,
                      GradientDirection direction) {
    const bool horizontal = direction == GradientDirection::Horizontal;
    const bool aFirst = horizontal ? a.x <= b.x : a.y <= b.y;
    const GradientVertex& from = aFirst ? a : b;
    const GradientVertex& to = aFirst ? b : a;
    const int left = std::min(a.x, b.x), right = std::max(a.x, b.x);
    const int top = std::min(a.y, b.y), bottom = std::max(a.y, b.y);
    const auto area = ClipRect(left, top, right - left, bottom - top, s.Width(), s.Height());
    if (!area) return;
    const i64 span = horizontal ? right - left : bottom - top;
    const int start = horizontal ? left : top;
    Pixel* origin = s.Pixels() + static_cast<std::ptrdiff_t>(area->dy) * s.Width() + area->dx;
    if (horizontal) {
        for (int i = 0; i < area->w; ++i) {
            const i64 k = area->dx + i - start;
            origin[i] = Mix(from, span - k, to, k);
        }
        for (int r = 1; r < area->h; ++r)
            std::memcpy(origin + static_cast<std::ptrdiff_t>(r) * s.Width(), origin,
                        static_cast<std::size_t>(area->w) * sizeof(Pixel));
    } else {
        for (int r = 0; r < area->h; ++r) {
            const i64 k = area->dy + r - start;
            Pixel* row = origin + static_cast<std::ptrdiff_t>(r) * s.Width();
            std::fill(row, row + area->w, Mix(from, span - k, to, k));
        }
    }
}

}  // namespace

void Surface::Resize(int width, int height) {
    if (width < 0) width = 0;
    if (height < 0) height = 0;
    width_ = width;
    height_ = height;
    pixels_.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
}

void Surface::Clear(Colour colour) { std::fill(pixels_.begin(), pixels_.end(), ToPixel(colour)); }

void Surface::FillRect(int x, int y, int width, int height, Colour colour) {
    const auto r = ClipRect(x, y, width, height, width_, height_);
    if (!r) return;
    Pixel* first = pixels_.data() + Index(r->dx, r->dy);
    CombineRows(first, width_, first, width_, r->w, r->h,
                [p = ToPixel(colour)](Pixel, Pixel) { return p; });
}

void Surface::Blit(int dx, int dy, int width, int height, const Surface& source, int sx, int sy,
                   RasterOp op) {
    // Invert reads no source, so only this surface limits it.
    const bool readsSource = op != RasterOp::Invert;
    const Surface& from = readsSource ? source : *this;
    if (!readsSource) {
        sx = dx;
        sy = dy;
    }
    const auto t = Clip(dx, dy, width, height, sx, sy, from.width_, from.height_, width_, height_);
    if (!t) return;
    Pixel* dst = pixels_.data() + Index(t->dx, t->dy);
    if (op == RasterOp::Invert) {
        CombineRows(dst, width_, dst, width_, t->w, t->h,
                    [](Pixel, Pixel d) { return ~d & ColourBits; });
        return;
    }
    std::vector<Pixel> copy;
    std::ptrdiff_t stride = 0;
    const Pixel* src = SourceRows(from, *this, *t, copy, stride);
    switch (op) {
    case RasterOp::Copy:
        for (int r = 0; r < t->h; ++r)
            std::memcpy(dst + static_cast<std::ptrdiff_t>(r) * width_, src + r * stride,
                        static_cast<std::size_t>(t->w) * sizeof(Pixel));
        break;
    case RasterOp::And:
        CombineRows(dst, width_, src, stride, t->w, t->h,
                    [](Pixel s, Pixel d) { return s & d & ColourBits; });
        break;
    case RasterOp::Paint:
        CombineRows(dst, width_, src, stride, t->w, t->h,
                    [](Pixel s, Pixel d) { return (s | d) & ColourBits; });
        break;
    case RasterOp::Erase:
        CombineRows(dst, width_, src, stride, t->w, t->h,
                    [](Pixel s, Pixel d) { return s & ~d & ColourBits; });
        break;
    case RasterOp::Invert:
        break;
    }
}

void Surface::AlphaBlend(int dx, int dy, int width, int height, const Surface& source, int sx,
                         int sy, int alpha) {
    const auto t = Clip(dx, dy, width, height, sx, sy, source.width_, source.height_, width_,
                        height_);
    if (!t) return;
    std::vector<Pixel> copy;
    std::ptrdiff_t stride = 0;
    const Pixel* src = SourceRows(source, *this, *t, copy, stride);
    const Pixel a = static_cast<Pixel>(alpha) & 0xFFu;
    const Pixel keep = 255 - a;
    // Red and blue are blended together in two 16-bit lanes, green alone. A
    // lane's sum stays below 65535, where (x + 1 + (x >> 8)) >> 8 equals
    // x \ 255 exactly.
    CombineRows(pixels_.data() + Index(t->dx, t->dy), width_, src, stride, t->w, t->h,
                [a, keep](Pixel s, Pixel d) {
                    const Pixel rb = (s & 0x00FF00FFu) * a + (d & 0x00FF00FFu) * keep + 0x007F007Fu;
                    const Pixel g = ((s >> 8) & 0xFFu) * a + ((d >> 8) & 0xFFu) * keep + 0x7Fu;
                    const Pixel rbOut = ((rb + 0x00010001u + ((rb >> 8) & 0x00FF00FFu)) >> 8) &
                                        0x00FF00FFu;
                    const Pixel gOut = (g + 1 + (g >> 8)) >> 8;
                    return rbOut | (gOut << 8);
                });
}

int Surface::ReadDib(int x, int y, int width, int lines, DibOrder order,
                     std::span<Pixel> buffer) const {
    const auto d = PlaceDib(x, y, width, lines, order, buffer.size(), width_, height_);
    if (!d) return 0;
    CombineRows(buffer.data() + d->first, d->stride, pixels_.data() + Index(d->area.dx, d->area.dy),
                width_, d->area.w, d->area.h, ColourOnly);
    return d->area.h;
}

int Surface::WriteDib(int x, int y, int width, int lines, DibOrder order,
                      std::span<const Pixel> buffer) {
    const auto d = PlaceDib(x, y, width, lines, order, buffer.size(), width_, height_);
    if (!d) return 0;
    CombineRows(pixels_.data() + Index(d->area.dx, d->area.dy), width_, buffer.data() + d->first,
                d->stride, d->area.w, d->area.h, ColourOnly);
    return d->area.h;
}

void Surface::LineTo(int x, int y) {
    if (WithinLimit(penX_) && WithinLimit(penY_) && WithinLimit(x) && WithinLimit(y)) {
        if (penWidth_ <= 1)
            ThinLine(penX_, penY_, x, y);
        else
            ThickLine(penX_, penY_, x, y);
    }
    MoveTo(x, y);
}

void Surface::ThinLine(int x0, int y0, int x1, int y1) {
    const i64 dx = i64{x1} - x0, dy = i64{y1} - y0;
    const bool xMajor = std::abs(dx) >= std::abs(dy);
    const i64 steps = xMajor ? std::abs(dx) : std::abs(dy);
    if (steps == 0) return;
    const i64 minorRun = xMajor ? std::abs(dy) : std::abs(dx);
    const i64 major0 = xMajor ? x0 : y0, minor0 = xMajor ? y0 : x0;
    const i64 majorStep = (xMajor ? dx : dy) < 0 ? -1 : 1;
    const i64 minorStep = (xMajor ? dy : dx) < 0 ? -1 : 1;
    const i64 majorSize = xMajor ? width_ : height_, minorSize = xMajor ? height_ : width_;
    // Only the steps whose major coordinate lies on the surface are walked.
    const i64 first = std::max<i64>(0, majorStep > 0 ? -major0 : major0 - (majorSize - 1));
    const i64 last = std::min(steps - 1, majorStep > 0 ? majorSize - 1 - major0 : major0);
    const Pixel p = ToPixel(penColour_);
    if (minorRun == 0) {
        // Straight across or down (the hills, the strata): no stepping sums.
        if (minor0 < 0 || minor0 >= minorSize) return;
        const i64 stride = xMajor ? 1 : width_;
        Pixel* at = &pixels_[Index(static_cast<int>(xMajor ? major0 + majorStep * first : minor0),
                                   static_cast<int>(xMajor ? minor0 : major0 + majorStep * first))];
        for (i64 i = first; i <= last; ++i, at += majorStep * stride) *at = p;
        return;
    }
    for (i64 i = first; i <= last; ++i) {
        const i64 minor = minor0 + minorStep * ((2 * i * minorRun + steps) / (2 * steps));
        if (minor < 0 || minor >= minorSize) continue;
        const i64 major = major0 + majorStep * i;
        const i64 px = xMajor ? major : minor, py = xMajor ? minor : major;
        pixels_[Index(static_cast<int>(px), static_cast<int>(py))] = p;
    }
}

void Surface::ThickLine(int x0, int y0, int x1, int y1) {
    // Doubled coordinates: pixel centres at even values, so that the half
    // pixel shift of even widths stays integral. The pen's radius is then w.
    const i64 w = std::min(penWidth_, CoordinateLimit);
    const i64 shift = w % 2 == 0 ? 1 : 0;
    const i64 ax = 2 * i64{x0} - shift, ay = 2 * i64{y0} - shift;
    const i64 bx = 2 * i64{x1} - shift, by = 2 * i64{y1} - shift;
    const i64 left = std::max<i64>(0, (std::min(ax, bx) - w + 1) >> 1);
    const i64 right = std::min<i64>(width_ - 1, (std::max(ax, bx) + w) >> 1);
    const i64 top = std::max<i64>(0, (std::min(ay, by) - w + 1) >> 1);
    const i64 bottom = std::min<i64>(height_ - 1, (std::max(ay, by) + w) >> 1);
    const i64 dx = bx - ax, dy = by - ay;
    const i64 length2 = dx * dx + dy * dy;
    const i64 radius2 = w * w;
    const Pixel p = ToPixel(penColour_);
    for (i64 py = top; py <= bottom; ++py) {
        for (i64 px = left; px <= right; ++px) {
            const i64 qx = 2 * px - ax, qy = 2 * py - ay;
            const i64 along = qx * dx + qy * dy;
            bool covered;
            if (along <= 0) {
                covered = qx * qx + qy * qy <= radius2;
            } else if (along >= length2) {
                const i64 ex = 2 * px - bx, ey = 2 * py - by;
                covered = ex * ex + ey * ey <= radius2;
            } else {
                const i128 across = i128{qx} * dy - i128{qy} * dx;
                covered = across * across <= i128{radius2} * length2;
            }
            if (covered) pixels_[Index(static_cast<int>(px), static_cast<int>(py))] = p;
        }
    }
}

bool Surface::GradientTriangles(std::span<const GradientVertex> vertices,
                                std::span<const std::array<int, 3>> triangles) {
    for (const auto& t : triangles)
        if (!VerticesUsable(vertices, t)) return false;
    for (const auto& t : triangles)
        FillTriangle(*this, vertices[static_cast<std::size_t>(t[0])],
                     vertices[static_cast<std::size_t>(t[1])],
                     vertices[static_cast<std::size_t>(t[2])]);
    return true;
}

bool Surface::GradientRects(std::span<const GradientVertex> vertices,
                            std::span<const std::array<int, 2>> rects,
                            GradientDirection direction) {
    for (const auto& r : rects)
        if (!VerticesUsable(vertices, r)) return false;
    for (const auto& r : rects)
        FillGradientRect(*this, vertices[static_cast<std::size_t>(r[0])],
                         vertices[static_cast<std::size_t>(r[1])], direction);
    return true;
}

}  // namespace platform
