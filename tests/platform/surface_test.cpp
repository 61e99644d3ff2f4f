/*
 * Exercises Surface, an in-memory picture with fills, block transfers, raw buffer access, pen
 * lines and gradients. SetPixel and GetPixel speak Colour, with red in the low byte, while
 * Pixels() exposes the stored Pixel, with red in the third byte; tests use whichever side they
 * want to pin down. Results are compared with values worked out by hand or, for clipped transfers,
 * with a slow pixel-by-pixel model. Extreme coordinates recur throughout, because clipping must
 * not overflow int.
 */
#include "platform/surface.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <vector>

namespace platform {
namespace {

// Drops byte 3, which is not part of the colour.
constexpr Pixel Bits = 0x00FFFFFFu;

// Reads the stored value directly and without a bounds check, so x and y must lie on the surface.
Pixel At(const Surface& s, int x, int y) { return s.Pixels()[y * s.Width() + x] & Bits; }

// A surface whose pixel (x, y) holds base + y * width + x: every pixel tells
// where it came from.
Surface Numbered(int w, int h, Pixel base = 1) {
    // The default base of 1 keeps each value apart from the 0 of a blank surface.
    Surface s(w, h);
    for (int i = 0; i < w * h; ++i) s.Pixels()[i] = base + static_cast<Pixel>(i);
    return s;
}

std::vector<Pixel> Row(const Surface& s, int y) {
    std::vector<Pixel> row;
    for (int x = 0; x < s.Width(); ++x) row.push_back(At(s, x, y));
    return row;
}

int CountColour(const Surface& s, Colour c) {
    int n = 0;
    // Counts through GetPixel, so c is a Colour and not a Pixel; each comparison adds 0 or 1.
    for (int y = 0; y < s.Height(); ++y)
        for (int x = 0; x < s.Width(); ++x) n += s.GetPixel(x, y) == c;
    return n;
}

TEST(SurfaceColour, ConvertsBetweenColourAndPixelOrder) {
    struct Case {
        Colour colour;
        Pixel pixel;
    };
    // The conversion swaps bytes 0 and 2 and keeps byte 1: 0x123456 becomes 0x563412. Doing it
    // twice gives the start value back, so each row is checked in both directions.
    for (const Case& c : {Case{0x000000FF, 0x00FF0000}, Case{0x0000FF00, 0x0000FF00},
                          Case{0x00FF0000, 0x000000FF}, Case{0x00C0F8F8, 0x00F8F8C0},
                          Case{0x00123456, 0x00563412}}) {
        EXPECT_EQ(ToPixel(c.colour), c.pixel);
        EXPECT_EQ(ToColour(c.pixel), c.colour);
    }
    // Byte 3 never crosses over.
    EXPECT_EQ(ToPixel(0xAB000000), 0u);
    EXPECT_EQ(ToColour(0xAB000000), 0u);
}

TEST(SurfacePixels, SetAndGetSpeakColoursAndStorePixels) {
    Surface s(3, 2);
    s.SetPixel(2, 1, 0x00123456);
    EXPECT_EQ(s.GetPixel(2, 1), 0x00123456u);
    EXPECT_EQ(At(s, 2, 1), 0x00563412u);
}

TEST(SurfacePixels, OutsideReadsInvalidAndWritesNothing) {
    Surface s = Numbered(3, 2);
    // A copy of all 3 x 2 pixels, so that a stray write anywhere in the buffer would show.
    const std::vector<Pixel> before(s.Pixels(), s.Pixels() + 6);
    struct Point {
        int x, y;
    };
    // Besides the four near edges, the extremes catch an index that is computed before the range
    // is tested.
    for (const Point p : {Point{-1, 0}, Point{0, -1}, Point{3, 0}, Point{0, 2}, Point{INT_MIN, 0},
                          Point{0, INT_MAX}}) {
        EXPECT_EQ(s.GetPixel(p.x, p.y), InvalidColour) << p.x << "," << p.y;
        s.SetPixel(p.x, p.y, 0x00FFFFFF);
    }
    EXPECT_EQ(std::vector<Pixel>(s.Pixels(), s.Pixels() + 6), before);
    // A default surface has no pixels, so even (0, 0) lies outside.
    EXPECT_EQ(Surface().GetPixel(0, 0), InvalidColour);
}

TEST(SurfaceFill, ResizeBlackensAndClearFills) {
    Surface s = Numbered(4, 4);
    s.Resize(3, 2);
    // Resizing does not keep the old picture, even where it would fit: all 3 x 2 pixels are black.
    EXPECT_EQ(CountColour(s, 0), 6);
    s.Clear(0x00336699);
    EXPECT_EQ(CountColour(s, 0x00336699), 6);
    s.Clear();
    EXPECT_EQ(CountColour(s, 0), 6);
    s.Resize(-5, 3);
    // A negative side becomes 0 by itself; the other side is kept.
    EXPECT_EQ(s.Width(), 0);
    EXPECT_EQ(s.Height(), 3);
}

TEST(SurfaceFill, FillRectIsClipped) {
    struct Case {
        // filled counts the pixels left after clipping to 4 x 4. From (-2, -2) with size 4 x 3,
        // only columns 0 and 1 of row 0 remain, so 2. At INT_MAX the sum x + w does not fit in
        // int, and from INT_MIN the rectangle ends left of the surface.
        int x, y, w, h, filled;
    };
    for (const Case& c : {Case{1, 1, 2, 2, 4}, Case{-2, -2, 4, 3, 2}, Case{3, 3, 100, 100, 1},
                          Case{-10, -10, 100, 100, 16}, Case{1, 1, 0, 3, 0}, Case{1, 1, 3, -1, 0},
                          Case{INT_MAX, 0, INT_MAX, 4, 0}, Case{INT_MIN, 0, INT_MAX, 4, 0}}) {
        Surface s(4, 4);
        s.FillRect(c.x, c.y, c.w, c.h, 0x00FF00FF);
        EXPECT_EQ(CountColour(s, 0x00FF00FF), c.filled) << c.x << "," << c.y;
    }
}

TEST(SurfaceBlit, RasterOpsCombinePixels) {
    // Worked on the top byte, 0xF0 over 0xAA: And gives 0xA0, Paint (or) 0xFA, Erase (source and
    // not destination) 0x50, and Invert 0x55, which is the flipped destination without regard to
    // the source.
    const Pixel src = 0x00F0CC33, dst = 0x00AA55FF;
    struct Case {
        RasterOp op;
        Pixel expected;
    };
    for (const Case& c : {Case{RasterOp::Copy, 0x00F0CC33}, Case{RasterOp::And, 0x00A04433},
                          Case{RasterOp::Paint, 0x00FADDFF}, Case{RasterOp::Erase, 0x00508800},
                          Case{RasterOp::Invert, 0x0055AA00}}) {
        Surface from(1, 1), to(1, 1);
        from.Pixels()[0] = src;
        to.Pixels()[0] = dst;
        to.Blit(0, 0, 1, 1, from, 0, 0, c.op);
        EXPECT_EQ(to.Pixels()[0], c.expected) << static_cast<int>(c.op);
    }
}

TEST(SurfaceBlit, MaskThenImageDrawsASprite) {
    // Mask: black where the shape is, white around it; image: shape on black.
    Surface mask(2, 1), image(2, 1), field(2, 1);
    mask.SetPixel(0, 0, 0);
    mask.SetPixel(1, 0, 0x00FFFFFF);
    // Pixel (1, 0) of the image stays at the black of a new surface, which Paint needs to leave
    // the field there alone.
    image.SetPixel(0, 0, 0x00F000F0);
    field.Clear(0x00804020);
    // And first punches a black hole in the shape and keeps the rest; Paint then fills the hole.
    // In the other order the black mask would wipe out the shape just drawn.
    field.Blit(0, 0, 2, 1, mask, 0, 0, RasterOp::And);
    field.Blit(0, 0, 2, 1, image, 0, 0, RasterOp::Paint);
    EXPECT_EQ(field.GetPixel(0, 0), 0x00F000F0u);
    EXPECT_EQ(field.GetPixel(1, 0), 0x00804020u);
}

// Where a w × h transfer from (sx, sy) to (dx, dy) lands, worked out pixel by
// pixel with both bounds tested on each: the clipping must agree with it.
void ExpectClippedCopy(const Surface& from, const Surface& before, const Surface& after, int dx,
                       int dy, int w, int h, int sx, int sy) {
    for (int y = 0; y < after.Height(); ++y) {
        for (int x = 0; x < after.Width(); ++x) {
            // Computed in long long, because x - dx with dx at INT_MIN does not fit in int.
            const long long i = static_cast<long long>(x) - dx, j = static_cast<long long>(y) - dy;
            const long long fx = sx + i, fy = sy + j;
            // A pixel is written only if it lies inside the requested area and its source pixel
            // exists; the others must still hold their old value.
            const bool moved = i >= 0 && i < w && j >= 0 && j < h && fx >= 0 &&
                               fx < from.Width() && fy >= 0 && fy < from.Height();
            const Pixel want = moved ? At(from, static_cast<int>(fx), static_cast<int>(fy))
                                     : At(before, x, y);
            ASSERT_EQ(At(after, x, y), want) << "pixel " << x << "," << y;
        }
    }
}

TEST(SurfaceBlit, CopyAndBlendAreClippedOnAllSides) {
    struct Case {
        int dx, dy, w, h, sx, sy;
    };
    // The source holds 100 to 119 and the target 1 to 30, so each pixel tells which surface it
    // came from.
    const Surface from = Numbered(5, 4, 100);
    const Surface before = Numbered(6, 5, 1);
    // The rows cut the transfer at the target's edges, at the source's edges or away altogether.
    // With source start (-3, -2) and size 4 x 4, the first source pixel lands at (3, 2), and only
    // (3, 2) and (3, 3) change.
    for (const Case& c :
         {Case{1, 1, 3, 2, 0, 0}, Case{-2, -1, 4, 4, 0, 0}, Case{0, 0, 4, 4, -3, -2},
          Case{4, 3, 100, 100, 0, 0}, Case{0, 0, 100, 100, 2, 1}, Case{-50, -50, 200, 200, -60, 0},
          Case{1, 1, 0, 2, 0, 0}, Case{1, 1, 2, -3, 0, 0}, Case{6, 0, 2, 2, 0, 0},
          Case{0, 0, 2, 2, 5, 0}, Case{INT_MAX, 0, INT_MAX, 2, 0, 0},
          Case{INT_MIN, INT_MIN, INT_MAX, INT_MAX, 0, 0},
          Case{0, 0, INT_MAX, INT_MAX, INT_MIN, 0}}) {
        SCOPED_TRACE(testing::Message() << c.dx << "," << c.dy << " " << c.w << "x" << c.h
                                        << " from " << c.sx << "," << c.sy);
        Surface copied = before;
        copied.Blit(c.dx, c.dy, c.w, c.h, from, c.sx, c.sy);
        ExpectClippedCopy(from, before, copied, c.dx, c.dy, c.w, c.h, c.sx, c.sy);
        Surface blended = before;
        // An alpha of 255 replaces the target fully, so the blend must match a plain copy and can
        // share its check.
        blended.AlphaBlend(c.dx, c.dy, c.w, c.h, from, c.sx, c.sy, 255);
        ExpectClippedCopy(from, before, blended, c.dx, c.dy, c.w, c.h, c.sx, c.sy);
    }
}

TEST(SurfaceBlit, SelfOverlapReadsTheSourceFirst) {
    struct Case {
        RasterOp op;
        int dx, sx;
        std::vector<Pixel> expected;
    };
    const std::vector<Case> cases = {
        {RasterOp::Copy, 1, 0, {1, 1, 2, 4, 8}},
        {RasterOp::Copy, 0, 1, {2, 4, 8, 16, 16}},
        // Read first: pixel 2 takes 2 | 4, not the 3 just written to pixel 1.
        {RasterOp::Paint, 1, 0, {1, 3, 6, 12, 24}},
        {RasterOp::And, 0, 1, {0, 0, 0, 0, 16}},
    };
    for (const Case& c : cases) {
        Surface s(5, 1);
        // One bit per pixel, 1, 2, 4, 8, 16, so a result shows exactly which pixels went into it.
        // Copied one to the right in place from left to right, the first 1 would smear over the
        // whole row.
        for (int x = 0; x < 5; ++x) s.Pixels()[x] = Pixel{1} << x;
        s.Blit(c.dx, 0, 4, 1, s, c.sx, 0, c.op);
        EXPECT_EQ(Row(s, 0), c.expected) << static_cast<int>(c.op) << " " << c.dx;
    }
    // Diagonal overlap in two dimensions, copied and blended.
    const Surface before = Numbered(4, 4);
    // before stays as the reference, since both transfers overwrite their own source.
    Surface copied = before, blended = before;
    copied.Blit(1, 1, 3, 3, copied, 0, 0);
    blended.AlphaBlend(1, 1, 3, 3, blended, 0, 0, 255);
    ExpectClippedCopy(before, before, copied, 1, 1, 3, 3, 0, 0);
    ExpectClippedCopy(before, before, blended, 1, 1, 3, 3, 0, 0);
}

TEST(SurfaceBlit, OpsLeaveByteThreeClear) {
    for (RasterOp op : {RasterOp::And, RasterOp::Paint, RasterOp::Erase, RasterOp::Invert}) {
        Surface from(1, 1), to(1, 1);
        // With 0xFF in both byte 3s, And and Paint would leave 0xFF there if the result were not
        // masked.
        from.Pixels()[0] = 0xFF123456;
        to.Pixels()[0] = 0xFF0F0F0F;
        to.Blit(0, 0, 1, 1, from, 0, 0, op);
        EXPECT_EQ(to.Pixels()[0] >> 24, 0u) << static_cast<int>(op);
    }
}

TEST(SurfaceBlend, ConstantAlphaRoundsToNearest) {
    struct Case {
        Pixel src, dst;
        int alpha;
        Pixel expected;
    };
    // Each channel is (src * alpha + dst * (255 - alpha)) / 255, rounded. A 1 over 0 gives 0.502
    // at alpha 128 and so 1, but 0.498 at 127 and so 0; 200 at alpha 64 gives 50.2, or 0x32. Only
    // the low byte of alpha counts, so 256 + 128 acts as 128.
    for (const Case& c : {Case{0x00FF8000, 0x000080FF, 0, 0x000080FF},
                          Case{0x00FF8000, 0x000080FF, 255, 0x00FF8000},
                          Case{0x00FF8000, 0x000080FF, 128, 0x0080807F},
                          Case{0x00FF8000, 0x000080FF, 256 + 128, 0x0080807F},
                          Case{0x00000001, 0x00000000, 128, 0x00000001},
                          Case{0x00000001, 0x00000000, 127, 0x00000000},
                          Case{0x00C86432, 0x00000000, 64, 0x0032190D}}) {
        Surface from(1, 1), to(1, 1);
        from.Pixels()[0] = c.src;
        to.Pixels()[0] = c.dst;
        to.AlphaBlend(0, 0, 1, 1, from, 0, 0, c.alpha);
        EXPECT_EQ(to.Pixels()[0], c.expected) << "alpha " << c.alpha;
    }
}

// Supplies a small numbered buffer for WriteDib and ReadDib, which move whole rows between a
// surface area and a flat array whose first row is the area's top or bottom line, depending on
// DibOrder.
class SurfaceDib : public testing::Test {
protected:
    // Buffers are filled with this before a read, so entries that the read skipped can be
    // recognised.
    static constexpr Pixel Untouched = 0x00ABCDEF;
    // Buffer row k of a 2 × 3 area holds 0x10 × (k + 1) + column.
    std::vector<Pixel> Rows() const {
        std::vector<Pixel> b;
        for (Pixel k = 0; k < 3; ++k)
            for (Pixel c = 0; c < 2; ++c) b.push_back(0x10 * (k + 1) + c);
        return b;
    }
};

TEST_F(SurfaceDib, RowZeroLandsOnTopOrBottomLine) {
    struct Case {
        DibOrder order;
        int rowZeroAt;
    };
    for (const Case& c : {Case{DibOrder::TopDown, 1}, Case{DibOrder::BottomUp, 3}}) {
        Surface s(4, 5);
        // The result is the number of lines transferred.
        EXPECT_EQ(s.WriteDib(1, 1, 2, 3, c.order, Rows()), 3);
        EXPECT_EQ(At(s, 1, c.rowZeroAt), 0x10u);
        EXPECT_EQ(At(s, 2, c.rowZeroAt), 0x11u);
        EXPECT_EQ(At(s, 1, 2), 0x20u);
        EXPECT_EQ(At(s, 0, 1), 0u);
        std::vector<Pixel> back(6, Untouched);
        EXPECT_EQ(s.ReadDib(1, 1, 2, 3, c.order, back), 3);
        // Reading back in the order used for writing must restore the buffer exactly.
        EXPECT_EQ(back, Rows());
    }
}

TEST_F(SurfaceDib, ReadsInEitherOrderAreMirrorImages) {
    const Surface s = Numbered(3, 4);
    std::vector<Pixel> down(12), up(12);
    s.ReadDib(0, 0, 3, 4, DibOrder::TopDown, down);
    s.ReadDib(0, 0, 3, 4, DibOrder::BottomUp, up);
    for (int row = 0; row < 4; ++row)
        for (int x = 0; x < 3; ++x) {
            EXPECT_EQ(down[row * 3 + x], At(s, x, row));
            // Bottom-up row 0 is the last surface line: 3 - 0 = 3.
            EXPECT_EQ(up[row * 3 + x], At(s, x, 3 - row));
        }
}

TEST_F(SurfaceDib, AreaOffTheSurfaceIsSkipped) {
    // The area hangs one column off the left and one line off the bottom.
    for (DibOrder order : {DibOrder::TopDown, DibOrder::BottomUp}) {
        const Surface s = Numbered(3, 3);
        std::vector<Pixel> buffer(6, Untouched);
        EXPECT_EQ(s.ReadDib(-1, 1, 2, 3, order, buffer), 2);
        const int top = order == DibOrder::TopDown ? 0 : 2;   // buffer row of surface line 1
        const int off = order == DibOrder::TopDown ? 2 : 0;   // buffer row off the surface
        EXPECT_EQ(buffer[top * 2], Untouched);
        // The area starts at column -1, so buffer column 1 is surface column 0. Skipped pixels
        // keep their place in the buffer; the rest does not close up.
        EXPECT_EQ(buffer[top * 2 + 1], At(s, 0, 1));
        EXPECT_EQ(buffer[off * 2 + 1], Untouched);

        Surface t(3, 3);
        EXPECT_EQ(t.WriteDib(-1, 1, 2, 3, order, Rows()), 2);
        EXPECT_EQ(At(t, 0, 1), order == DibOrder::TopDown ? 0x11u : 0x31u);
        EXPECT_EQ(At(t, 1, 1), 0u);
        // An area wholly beside the surface transfers no line, even though its lines exist.
        EXPECT_EQ(t.WriteDib(5, 0, 2, 3, order, Rows()), 0);
    }
}

TEST_F(SurfaceDib, SmallBufferIsRefused) {
    Surface s(4, 4);
    const std::vector<Pixel> rows = Rows();
    // A 2 x 4 area needs 8 pixels and the buffer holds 6, so the call does nothing at all instead
    // of copying the rows that would fit.
    EXPECT_EQ(s.WriteDib(0, 0, 2, 4, DibOrder::TopDown, rows), 0);
    EXPECT_EQ(s.WriteDib(0, 0, 0, 3, DibOrder::TopDown, rows), 0);
    EXPECT_EQ(CountColour(s, 0), 16);
    std::vector<Pixel> small(5, Untouched);
    EXPECT_EQ(s.ReadDib(0, 0, 2, 3, DibOrder::BottomUp, small), 0);
    // The same holds for reading: 5 entries for 6 pixels leave the buffer as it was.
    EXPECT_EQ(small, std::vector<Pixel>(5, Untouched));
}

TEST_F(SurfaceDib, ByteThreeIsClearedBothWays) {
    Surface s(1, 1);
    const std::vector<Pixel> in = {0xFF112233};
    s.WriteDib(0, 0, 1, 1, DibOrder::TopDown, in);
    EXPECT_EQ(s.Pixels()[0], 0x00112233u);
    // Written past the surface's own functions, so the read has to do its own masking.
    s.Pixels()[0] = 0xFF445566;
    std::vector<Pixel> out(1);
    s.ReadDib(0, 0, 1, 1, DibOrder::TopDown, out);
    EXPECT_EQ(out[0], 0x00445566u);
}

using Points = std::vector<std::pair<int, int>>;

// The pixels a line of the given width sets on a fresh surface, row by row.
Points Drawn(int width, int x0, int y0, int x1, int y1, int size = 16) {
    // A new surface is black, so whatever is not 0 afterwards was set by the line. The points come
    // out sorted by y and then x, and expected lists have to use that order whatever way the line
    // ran.
    Surface s(size, size);
    s.SetPenColour(0x00FFFFFF);
    s.SetPenWidth(width);
    s.MoveTo(x0, y0);
    s.LineTo(x1, y1);
    Points set;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            if (s.GetPixel(x, y) != 0) set.emplace_back(x, y);
    return set;
}

TEST(SurfaceLine, ThinLineLeavesOutItsEndPoint) {
    struct Case {
        int x0, y0, x1, y1;
        Points expected;
    };
    // From (0, 0) to (6, 2) the exact heights are 0, 0.33, 0.67, 1, 1.33 and 1.67, which round to
    // 0, 0, 1, 1, 1, 2. At a tie of 0.5 the direction decides, so a line and its reverse may set
    // different pixels. With equal ends a thin line draws nothing, as its end point is left out.
    const std::vector<Case> cases = {
        {1, 2, 4, 2, {{1, 2}, {2, 2}, {3, 2}}},
        {4, 2, 1, 2, {{2, 2}, {3, 2}, {4, 2}}},
        {3, 1, 3, 4, {{3, 1}, {3, 2}, {3, 3}}},
        {0, 0, 3, 3, {{0, 0}, {1, 1}, {2, 2}}},
        // A tie across the short axis goes away from the start point.
        {0, 0, 2, 1, {{0, 0}, {1, 1}}},
        {2, 1, 0, 0, {{1, 0}, {2, 1}}},
        {0, 0, 6, 2, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 1}, {5, 2}}},
        {5, 5, 5, 5, {}},
        // Clipped at the edges, walked only where it is on the surface.
        {-2, 3, 2, 3, {{0, 3}, {1, 3}}},
        {14, 15, 18, 15, {{14, 15}, {15, 15}}},
    };
    // Expected points are listed row by row, as Drawn reports them.
    for (const Case& c : cases)
        EXPECT_EQ(Drawn(1, c.x0, c.y0, c.x1, c.y1), c.expected)
            << c.x0 << "," << c.y0 << " to " << c.x1 << "," << c.y1;
    // A long line is walked only where it crosses the surface.
    EXPECT_EQ(Drawn(1, -1000000, 0, 1000000, 0).size(), 16u);
}

TEST(SurfaceLine, PenMovesAlongAPolyline) {
    Surface s(6, 6);
    s.SetPenColour(0x00FFFFFF);
    s.MoveTo(1, 1);
    s.LineTo(4, 1);
    s.LineTo(4, 4);
    EXPECT_EQ(s.GetPixel(4, 1), 0x00FFFFFFu);  // the joint, drawn once by the second line
    EXPECT_EQ(s.GetPixel(4, 3), 0x00FFFFFFu);
    EXPECT_EQ(s.GetPixel(4, 4), 0u);
    // Three pixels from each segment: (1, 1) to (3, 1), then (4, 1) to (4, 3).
    EXPECT_EQ(CountColour(s, 0x00FFFFFF), 6);
    // Beyond the coordinate limit nothing is drawn, but the pen still moves.
    s.LineTo(CoordinateLimit + 1, 4);
    // This line starts from the far point and is refused as well. Had the pen stayed at (4, 4), it
    // would now draw row 4 and raise the count.
    s.LineTo(0, 4);
    EXPECT_EQ(CountColour(s, 0x00FFFFFF), 6);
}

TEST(SurfaceLine, WidePensCoverWidthRowsWithRoundEnds) {
    struct Case {
        // The stroke covers rows 8 - width / 2 onwards, so an even width reaches one row further
        // up than down: width 4 gives 6 to 9. Unlike thin lines, wide ones include their end point
        // and stick out past both ends. Width 4 spans 9 columns, and 9 x 4 = 36 less the four
        // rounded corners is 32; at widths 2 and 3 the whole box is filled.
        int width;
        int minX, maxX, minY, maxY, count;
    };
    // A horizontal stroke from (4, 8) to (9, 8).
    for (const Case& c : {Case{2, 3, 9, 7, 8, 14}, Case{3, 3, 10, 7, 9, 24},
                          Case{4, 2, 10, 6, 9, 32}, Case{5, 2, 11, 6, 10, 46}}) {
        const Points p = Drawn(c.width, 4, 8, 9, 8);
        ASSERT_FALSE(p.empty());
        // Start values beyond the 16 x 16 surface, so the first point replaces them.
        int minX = 99, maxX = -1, minY = 99, maxY = -1;
        for (auto [x, y] : p) {
            minX = std::min(minX, x), maxX = std::max(maxX, x);
            minY = std::min(minY, y), maxY = std::max(maxY, y);
        }
        EXPECT_EQ(minY, c.minY) << "width " << c.width;
        EXPECT_EQ(maxY, c.maxY) << "width " << c.width;
        EXPECT_EQ(maxY - minY + 1, c.width);
        EXPECT_EQ(minX, c.minX) << "width " << c.width;
        EXPECT_EQ(maxX, c.maxX) << "width " << c.width;
        EXPECT_EQ(static_cast<int>(p.size()), c.count) << "width " << c.width;
    }
}

TEST(SurfaceLine, TwoWideStrokesStayInTheirBox) {
    // From (x, y) towards (x + ex, y + ey), a 2-wide stroke covers at most the
    // columns min(x, x + ex) − 1 .. max(x, x + ex) and likewise the rows.
    struct End {
        int ex, ey;
    };
    // Level, upright, diagonal and slanted strokes in various directions; all stay clear of the
    // surface's edge, so clipping cannot hide a stray pixel.
    for (const End e : {End{6, 0}, End{0, -6}, End{4, -4}, End{-6, 2}, End{2, 6}, End{-4, -4},
                        End{5, -3}, End{-1, 6}}) {
        const int x = 8, y = 8;
        for (auto [px, py] : Drawn(2, x, y, x + e.ex, y + e.ey)) {
            EXPECT_GE(px, std::min(x, x + e.ex) - 1);
            EXPECT_LE(px, std::max(x, x + e.ex));
            EXPECT_GE(py, std::min(y, y + e.ey) - 1);
            EXPECT_LE(py, std::max(y, y + e.ey));
        }
    }
}

TEST(SurfaceLine, WideBandsTileWithoutGaps) {
    // Horizontal bands of width w at y = 0, w, 2w, ... cover each row once.
    for (int w : {4, 5}) {
        Surface s(8, 24);
        s.SetPenWidth(w);
        // band * w - w / 2 is the first row of a band, so the loop ends once a band would start
        // below the surface.
        for (int band = 0; band * w - w / 2 < 24; ++band) {
            // Counting from 1 keeps a gap, which stays 0, apart from the bands.
            s.SetPenColour(static_cast<Colour>(band + 1));
            // Starting and ending off the surface keeps the rounded ends out of the columns that
            // are checked.
            s.MoveTo(-1, band * w);
            s.LineTo(8, band * w);
        }
        for (int y = 0; y < 24; ++y) {
            // The inverse of the band's first row: with w = 5, row 3 gives (3 + 2) / 5 + 1 = 2,
            // the colour of band 1, which covers rows 3 to 7.
            const Colour want = static_cast<Colour>((y + w / 2) / w + 1);
            EXPECT_EQ(s.GetPixel(0, y), want) << "w " << w << " row " << y;
            EXPECT_EQ(s.GetPixel(7, y), want) << "w " << w << " row " << y;
        }
    }
}

TEST(SurfaceLine, WideStrokeOffTheEdgeIsClipped) {
    Surface s(4, 4);
    s.SetPenColour(0x00FFFFFF);
    s.SetPenWidth(3);
    s.MoveTo(-5, 0);
    s.LineTo(10, 0);
    EXPECT_EQ(CountColour(s, 0x00FFFFFF), 8);  // rows 0 and 1; row −1 is off
    // A wide pen draws a dot even when the line has no length. The huge width must cover all 16
    // pixels without overflowing when it is halved or added to a position.
    s.SetPenWidth(INT_MAX);
    s.MoveTo(2, 2);
    s.LineTo(2, 2);
    EXPECT_EQ(CountColour(s, 0x00FFFFFF), 16);
}

TEST(SurfaceGradient, TriangleCornersAndEdgeMidpoint) {
    // A vertex is x, y, red, green, blue, with 16-bit channels of which the high byte ends up in
    // the pixel.
    const std::vector<GradientVertex> v = {{0, 0, 0xFF00, 0, 0}, {8, 0, 0, 0, 0xFF00},
                                           {0, 8, 0, 0xFF00, 0}};
    // Each triangle names its corners by their index in v.
    const std::vector<std::array<int, 3>> t = {{0, 1, 2}};
    Surface s(10, 10);
    s.Clear(0x00010203);
    ASSERT_TRUE(s.GradientTriangles(v, t));
    EXPECT_EQ(s.GetPixel(0, 0), 0x000000FFu);
    EXPECT_EQ(s.GetPixel(8, 0), 0x00FF0000u);
    EXPECT_EQ(s.GetPixel(0, 8), 0x0000FF00u);
    EXPECT_EQ(s.GetPixel(4, 0), 0x007F007Fu);   // 0xFF00 / 2 = 0x7F80, high byte 0x7F
    EXPECT_EQ(s.GetPixel(4, 4), 0x007F7F00u);   // on the far edge: blue and green
    // Red has share 1/2 and gives 0x7F; blue and green have 1/4 each, 0xFF00 / 4 = 0x3FC0, and
    // give 0x3F.
    EXPECT_EQ(s.GetPixel(2, 2), 0x003F3F7Fu);   // shares 1/2, 1/4, 1/4
    // The long edge is x + y = 8, and 5 + 5 lies beyond it.
    EXPECT_EQ(s.GetPixel(5, 5), 0x00010203u);   // outside
    EXPECT_EQ(s.GetPixel(9, 0), 0x00010203u);
}

TEST(SurfaceGradient, RectsRunFromTheirLeftOrTopVertex) {
    const GradientVertex red{0, 0, 0xFF00, 0, 0}, blue{4, 2, 0, 0, 0xFF00};
    const std::vector<std::array<int, 2>> rect = {{0, 1}};
    // Both vertex orders must give the same picture: the colours stay with their corners, so
    // swapping the indices' meaning does not turn the gradient round.
    for (const auto& v : {std::vector<GradientVertex>{red, blue},
                          std::vector<GradientVertex>{blue, red}}) {
        Surface h(6, 4);
        ASSERT_TRUE(h.GradientRects(v, rect, GradientDirection::Horizontal));
        // Four columns wide, so column x has x / 4 of blue: column 1 gets 0x3F blue and 0xBF red.
        // Column 4 stays black, since a rectangle leaves out its right and bottom edges, unlike
        // the triangle above, which reaches its corner at x = 8.
        const Colour hWant[] = {0x000000FF, 0x003F00BF, 0x007F007F, 0x00BF003F, 0};
        for (int x = 0; x < 5; ++x) {
            EXPECT_EQ(h.GetPixel(x, 0), hWant[x]) << "column " << x;
            EXPECT_EQ(h.GetPixel(x, 1), hWant[x]) << "column " << x;
        }
        EXPECT_EQ(h.GetPixel(0, 2), 0u);

        Surface vert(6, 4);
        ASSERT_TRUE(vert.GradientRects(v, rect, GradientDirection::Vertical));
        EXPECT_EQ(vert.GetPixel(3, 0), 0x000000FFu);
        // Two rows high, so row 1 is already halfway.
        EXPECT_EQ(vert.GetPixel(3, 1), 0x007F007Fu);
        EXPECT_EQ(vert.GetPixel(4, 1), 0u);
        EXPECT_EQ(vert.GetPixel(3, 2), 0u);
    }
}

TEST(SurfaceGradient, ClippedAndBadInputRefused) {
    // The first three vertices form a white triangle that covers the whole surface, and the fifth
    // lies one past the coordinate limit.
    const std::vector<GradientVertex> v = {{-20, -20, 0xFF00, 0xFF00, 0xFF00},
                                           {40, -20, 0xFF00, 0xFF00, 0xFF00},
                                           {-20, 40, 0xFF00, 0xFF00, 0xFF00},
                                           {0, 0, 0, 0, 0},
                                           {CoordinateLimit + 1, 0, 0, 0, 0}};
    Surface s(4, 4);
    EXPECT_TRUE(s.GradientTriangles(v, std::vector<std::array<int, 3>>{{0, 1, 2}}));
    EXPECT_EQ(CountColour(s, 0x00FFFFFF), 16);
    s.Clear();
    // Index 5 is one past the last vertex. The first triangle is valid and would paint everything
    // white, so the count below shows that the list is checked before anything is drawn.
    EXPECT_FALSE(s.GradientTriangles(v, std::vector<std::array<int, 3>>{{0, 1, 2}, {0, 1, 5}}));
    EXPECT_FALSE(s.GradientTriangles(v, std::vector<std::array<int, 3>>{{0, 1, 4}}));
    EXPECT_FALSE(s.GradientRects(v, std::vector<std::array<int, 2>>{{0, -1}},
                                 GradientDirection::Horizontal));
    EXPECT_EQ(CountColour(s, 0), 16);
    // Valid input that sets no pixel still counts as success: the first rectangle ends before
    // column 0 and row 0, the second has no size.
    EXPECT_TRUE(s.GradientRects(v, std::vector<std::array<int, 2>>{{0, 3}, {3, 3}},
                                GradientDirection::Vertical));
    EXPECT_EQ(CountColour(s, 0), 16);  // the rect lies above and left of the surface
}

}  // namespace
}  // namespace platform
