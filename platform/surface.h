// Off-screen 32-bit pictures: the play field's layers, sprite sheets and
// scratch pictures are all Surfaces.
//
// Coordinates are pixels, x to the right and y downwards from the top-left
// pixel (0, 0). Every operation is clipped: whatever would fall outside a
// surface is left out, a rectangle with a width or height of 0 or less does
// nothing, and nothing outside the pixel store is ever read or written.
//
// Every operation here leaves byte 3 of the pixels it writes at 0, except a
// plain Copy blit, which moves pixels unchanged (so it is a row copy).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace platform {

// A colour as the game speaks of it: 0x00BBGGRR (red in the low byte).
using Colour = std::uint32_t;
// A stored pixel: 0x00RRGGBB (byte 0 blue, 1 green, 2 red, byte 3 unused).
using Pixel = std::uint32_t;

constexpr Pixel ToPixel(Colour c) {
    return ((c & 0xFFu) << 16) | (c & 0xFF00u) | ((c >> 16) & 0xFFu);
}
constexpr Colour ToColour(Pixel p) {
    return ((p & 0xFFu) << 16) | (p & 0xFF00u) | ((p >> 16) & 0xFFu);
}

// What GetPixel answers outside the surface; no real colour has byte 3 set,
// so it never equals a pixel read from inside.
constexpr Colour InvalidColour = 0xFFFFFFFFu;

// Line end points and gradient vertices must lie within this many pixels of
// the origin on both axes; a call given anything farther draws nothing.
// (The geometry is exact integer arithmetic, and this keeps it from
// overflowing.)
constexpr int CoordinateLimit = 1 << 20;

// How a blit combines a source pixel s with the destination pixel d.
enum class RasterOp {
    Copy,    // s
    And,     // s & d: masks, a black shape on white
    Paint,   // s | d: images, a shape on black
    Erase,   // s & ~d: the source where the destination is black
    Invert,  // ~d: the source is not read
};

// Row order of a caller's pixel buffer (32-bit device-independent rows).
enum class DibOrder {
    TopDown,   // buffer row 0 is the top line of the area
    BottomUp,  // buffer row 0 is the bottom line of the area
};

// One corner of a gradient fill. Channels are 16-bit, with the 8-bit value in
// the high byte (0xFF00 is full); only the high byte reaches the pixels.
struct GradientVertex {
    int x = 0;
    int y = 0;
    std::uint16_t red = 0;
    std::uint16_t green = 0;
    std::uint16_t blue = 0;
};

enum class GradientDirection {
    Horizontal,  // colours run from the left edge to the right edge
    Vertical,    // colours run from the top edge to the bottom edge
};

class Surface {
public:
    Surface() = default;
    Surface(int width, int height) { Resize(width, height); }

    // New size (a negative one counts as 0); the contents become black. The
    // pen keeps its colour, width and position.
    void Resize(int width, int height);
    int Width() const { return width_; }
    int Height() const { return height_; }

    // Rows top first, Width() pixels a row, no padding.
    Pixel* Pixels() { return pixels_.data(); }
    const Pixel* Pixels() const { return pixels_.data(); }

    // Every pixel in one colour.
    void Clear(Colour colour = 0);
    void FillRect(int x, int y, int width, int height, Colour colour);

    // Outside the surface SetPixel does nothing and GetPixel answers
    // InvalidColour.
    void SetPixel(int x, int y, Colour colour) {
        if (Inside(x, y)) pixels_[Index(x, y)] = ToPixel(colour);
    }
    Colour GetPixel(int x, int y) const {
        return Inside(x, y) ? ToColour(pixels_[Index(x, y)]) : InvalidColour;
    }

    // Combines the width × height rectangle of `source` at (sx, sy) into this
    // surface at (dx, dy). The rectangle is clipped against both surfaces
    // (against this one only for Invert), keeping source and destination
    // aligned. The source may be this surface, overlapping or not: the result
    // is as if the source rectangle were read whole before anything is written.
    void Blit(int dx, int dy, int width, int height, const Surface& source, int sx, int sy,
              RasterOp op = RasterOp::Copy);

    // Blends the source rectangle over the destination with one constant
    // alpha for every pixel (the source has no alpha of its own). alpha is
    // used modulo 256. Per channel: d = (s·a + d·(255 − a) + 127) \ 255, the
    // nearest integer (there are no halves): a = 0 keeps the destination,
    // a = 255 gives the source. Clipped and overlap-safe as Blit.
    void AlphaBlend(int dx, int dy, int width, int height, const Surface& source, int sx, int sy,
                    int alpha);

    // Device-independent reads and writes of the area of `width` columns from
    // column x and `lines` rows from row y (both counted from the surface's
    // top-left). The buffer holds `lines` rows of `width` 0x00RRGGBB pixels,
    // no padding, in the given row order. A buffer smaller than
    // width × lines, or a width or lines of 0 or less, is refused. What of
    // the area lies off the surface is skipped: a read leaves those buffer
    // pixels as they were, a write leaves the surface there untouched. Both clear
    // byte 3 of what they copy. The result is the number of area lines that
    // were transferred (0 when refused or entirely off the surface).
    int ReadDib(int x, int y, int width, int lines, DibOrder order,
                std::span<Pixel> buffer) const;
    int WriteDib(int x, int y, int width, int lines, DibOrder order,
                 std::span<const Pixel> buffer);

    // The pen: colour, width and position. A width below 1 counts as 1, one
    // above CoordinateLimit as CoordinateLimit.
    void SetPenColour(Colour colour) { penColour_ = colour; }
    void SetPenWidth(int width) { penWidth_ = width < 1 ? 1 : width; }
    Colour PenColour() const { return penColour_; }
    int PenWidth() const { return penWidth_; }
    void MoveTo(int x, int y) {
        penX_ = x;
        penY_ = y;
    }
    // Draws a line from the pen position to (x, y) in the pen colour, then
    // moves the pen there.
    // - Width 1: one pixel per step along the longer axis, starting with the
    //   start point; the end point itself is not drawn (so a line to the pen
    //   position draws nothing, and a polyline draws each joint once). The
    //   pixel across the shorter axis is the nearest to the exact line, a
    //   tie going away from the start point.
    // - Width w ≥ 2: a filled stroke with round ends: every pixel whose
    //   centre lies within w / 2 of the segment, both end points included. For
    //   even widths the segment is taken half a pixel up and left of the
    //   pixel centres, so that a horizontal or vertical line covers exactly w
    //   rows or columns (y − w/2 to y + w/2 − 1); odd widths are centred.
    void LineTo(int x, int y);

    // Gouraud-shaded triangles, each three indices into `vertices`. A pixel
    // (x, y) is filled when the point (x, y) lies inside its triangle or on
    // an edge; its channels are the vertex channels weighted by their
    // barycentric shares, in 16 bits truncated, of which the high byte is
    // kept. So a vertex's own pixel gets exactly its colour. A degenerate
    // triangle fills nothing. Returns false, drawing nothing, when an index
    // is out of range or a vertex beyond CoordinateLimit.
    bool GradientTriangles(std::span<const GradientVertex> vertices,
                           std::span<const std::array<int, 3>> triangles);
    // Rectangles, each spanned by two indices into `vertices` as opposite
    // corners (in either order): columns from the smaller x up to but not
    // including the larger, rows likewise. The colour runs from the vertex on
    // the left (or top) edge, which that column (row) gets exactly, towards
    // the other vertex's, interpolated and truncated as for triangles.
    // Returns false, drawing nothing, on a bad index or vertex.
    bool GradientRects(std::span<const GradientVertex> vertices,
                       std::span<const std::array<int, 2>> rects, GradientDirection direction);

private:
    bool Inside(int x, int y) const {
        return static_cast<unsigned>(x) < static_cast<unsigned>(width_) &&
               static_cast<unsigned>(y) < static_cast<unsigned>(height_);
    }
    std::size_t Index(int x, int y) const {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
               static_cast<std::size_t>(x);
    }
    void ThinLine(int x0, int y0, int x1, int y1);
    void ThickLine(int x0, int y0, int x1, int y1);

    int width_ = 0;
    int height_ = 0;
    std::vector<Pixel> pixels_;
    Colour penColour_ = 0;
    int penWidth_ = 1;
    int penX_ = 0;
    int penY_ = 0;
};

}  // namespace platform
