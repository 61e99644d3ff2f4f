/*
 * Builds small BMP files in memory and feeds them to DecodeBmp. MakeBmp fills a valid file with a
 * pattern that Expected computes from the position, so a decoded picture can be compared pixel by
 * pixel without stored images. The refusal test starts from one valid 78-byte file, spoils it in
 * one way per row and expects both a false result and an emptied surface.
 */
#include "platform/bmp.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace platform {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Stores the low byte first, as BMP fields need, and drops the upper 16 bits of v, so Put32 can
// pass its value unmasked. The bytes must already exist; nothing grows the vector.
void Put16(Bytes& b, std::size_t at, std::uint32_t v) {
    b[at] = static_cast<std::uint8_t>(v);
    b[at + 1] = static_cast<std::uint8_t>(v >> 8);
}
void Put32(Bytes& b, std::size_t at, std::uint32_t v) {
    Put16(b, at, v);
    Put16(b, at + 2, v >> 16);
}

// What the file's pixel (x, y), counted from the top, holds.
Colour Expected(int x, int y) {
    // Red follows the column, green the row and blue their product, so a swapped, mirrored or
    // shifted picture shows. Pixel (2, 1) holds red 12, green 21 and blue 32, or 0x0C1520 in Pixel
    // order. The masks let the pattern repeat on very long sides.
    return ToColour(static_cast<Pixel>(((10 + x) & 0xFF) << 16 | ((20 + y) & 0xFF) << 8 |
                                       ((30 + x * y) & 0xFF)));
}

// A well-formed file: negative heights are top-down; 32-bit pixels carry a
// byte 3 that must not come through.
Bytes MakeBmp(int width, int height, int bits, std::uint32_t infoSize = 40) {
    const int rows = height < 0 ? -height : height;
    const std::size_t bpp = static_cast<std::size_t>(bits) / 8;
    // Rows are padded to a multiple of four bytes: three 24-bit pixels take 9 bytes and a stride
    // of 12.
    const std::size_t stride = (bpp * static_cast<std::size_t>(width) + 3) / 4 * 4;
    const std::size_t offset = 14 + infoSize;
    // Starting from zeros leaves the fields not written below valid: reserved at 6, compression at
    // 30 and the colour counts at 46 and 50 must all be 0.
    Bytes b(offset + stride * static_cast<std::size_t>(rows), 0);
    b[0] = 'B', b[1] = 'M';
    Put32(b, 2, static_cast<std::uint32_t>(b.size()));
    Put32(b, 10, static_cast<std::uint32_t>(offset));
    Put32(b, 14, infoSize);
    Put32(b, 18, static_cast<std::uint32_t>(width));
    // The cast keeps a negative height as its two's complement bits, which is how a top-down file
    // is marked.
    Put32(b, 22, static_cast<std::uint32_t>(height));
    Put16(b, 26, 1);
    Put16(b, 28, static_cast<std::uint32_t>(bits));
    Put32(b, 34, static_cast<std::uint32_t>(stride * static_cast<std::size_t>(rows)));
    for (int y = 0; y < rows; ++y) {
        const int fileRow = height < 0 ? y : rows - 1 - y;
        std::size_t at = offset + static_cast<std::size_t>(fileRow) * stride;
        for (int x = 0; x < width; ++x, at += bpp) {
            const Pixel p = ToPixel(Expected(x, y));
            // The file order is blue, green, red, which is the Pixel value from its low byte up.
            b[at] = static_cast<std::uint8_t>(p), b[at + 1] = static_cast<std::uint8_t>(p >> 8);
            b[at + 2] = static_cast<std::uint8_t>(p >> 16);
            if (bpp == 4) b[at + 3] = 0xAB;
        }
    }
    return b;
}

TEST(DecodeBmp, ReadsEveryPixelOfWellFormedFiles) {
    struct Case {
        int width, height, bits;
        // 40 is the plain info header; 108 and 124 are the longer V4 and V5 headers, which move
        // the pixels to offsets 122 and 138.
        std::uint32_t infoSize;
    };
    // Widths 1 to 3 at 24 bits need 1 to 3 bytes of row padding.
    for (const Case& c : {Case{1, 1, 24, 40}, Case{2, 3, 24, 40}, Case{3, 2, 24, 40},
                          Case{5, -3, 24, 40}, Case{4, 2, 32, 40}, Case{3, -4, 32, 40},
                          Case{2, 2, 24, 108}, Case{2, 2, 32, 124}, Case{BmpMaxSide, 1, 24, 40},
                          Case{1, -BmpMaxSide, 32, 40}}) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height) + " at " +
                     std::to_string(c.bits));
        Surface s;
        ASSERT_TRUE(DecodeBmp(MakeBmp(c.width, c.height, c.bits, c.infoSize), s));
        const int rows = c.height < 0 ? -c.height : c.height;
        ASSERT_EQ(s.Width(), c.width);
        ASSERT_EQ(s.Height(), rows);
        for (int y = 0; y < rows; ++y)
            for (int x = 0; x < c.width; ++x) {
                ASSERT_EQ(s.GetPixel(x, y), Expected(x, y)) << x << ", " << y;
                // The stored pixels are packed without row padding, and the 0xAB of 32-bit files
                // must be gone.
                ASSERT_EQ(s.Pixels()[y * c.width + x] >> 24, 0u);
            }
    }
}

TEST(DecodeBmp, AcceptsAnImageSizeOfZero) {
    Bytes b = MakeBmp(3, 2, 24);
    // Uncompressed files may leave the image size at 0, so the decoder has to work it out from
    // width, height and depth.
    Put32(b, 34, 0);
    Surface s;
    EXPECT_TRUE(DecodeBmp(b, s));
    EXPECT_EQ(s.GetPixel(2, 1), Expected(2, 1));
}

TEST(DecodeBmp, RefusesAnythingElseAndLeavesThePictureEmpty) {
    struct Case {
        const char* what;
        std::function<void(Bytes&)> spoil;
    };
    // The returned closure captures by value because it runs long after these parameters are gone.
    const auto field32 = [](std::size_t at, std::uint32_t v) {
        return [=](Bytes& b) { Put32(b, at, v); };
    };
    const auto field16 = [](std::size_t at, std::uint32_t v) {
        return [=](Bytes& b) { Put16(b, at, v); };
    };
    const auto cut = [](std::size_t keep) {
        // The min keeps resize from lengthening the file.
        return [=](Bytes& b) { b.resize(std::min(keep, b.size())); };
    };
    // Shortened, with the file size field following, so that only the row
    // check can catch it.
    const auto shorten = [](Bytes& b) {
        b.pop_back();
        Put32(b, 2, static_cast<std::uint32_t>(b.size()));
    };
    // Limits are tested just past their edge: the real file size is 78 and the real image size 24,
    // 53 lies one byte inside the 54 header bytes, and pixels at 58 would end at 58 + 24 = 82.
    const Case cases[] = {
        {"empty", cut(0)},
        {"headers cut short", cut(53)},
        {"last byte missing, file size stale", [](Bytes& b) { b.pop_back(); }},
        {"last byte missing, file size matching", shorten},
        {"not BM", [](Bytes& b) { b[1] = 'A'; }},
        {"file size too large", field32(2, 78 + 1)},
        {"reserved field set", field16(6, 1)},
        {"core header", field32(14, 12)},
        {"unknown header size", field32(14, 56)},
        {"width 0", field32(18, 0)},
        {"negative width", field32(18, static_cast<std::uint32_t>(-3))},
        {"width too large", field32(18, BmpMaxSide + 1)},
        {"height 0", field32(22, 0)},
        {"height too large", field32(22, BmpMaxSide + 1)},
        {"top-down height too large", field32(22, static_cast<std::uint32_t>(-BmpMaxSide - 1))},
        {"lowest height", field32(22, static_cast<std::uint32_t>(INT_MIN))},
        {"huge and short",
         [](Bytes& b) {
             Put32(b, 18, BmpMaxSide);
             Put32(b, 22, BmpMaxSide);
             // With the image size left open, only comparing the claimed rows with the bytes
             // present can refuse this one.
             Put32(b, 34, 0);
         }},
        {"two planes", field16(26, 2)},
        {"1 bit", field16(28, 1)},
        {"8 bits", field16(28, 8)},
        {"16 bits", field16(28, 16)},
        {"run-length compressed", field32(30, 1)},
        {"bit fields", field32(30, 3)},
        {"colour table", field32(46, 1)},
        {"important colours", field32(50, 1)},
        {"image size wrong", field32(34, 24 + 1)},
        {"pixels inside the headers", field32(10, 53)},
        {"pixels past the end", field32(10, 78 + 1)},
        {"rows past the end", field32(10, 54 + 4)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bytes b = MakeBmp(3, 2, 24);  // 54 header bytes and two 12-byte rows
        ASSERT_EQ(b.size(), 78u);
        c.spoil(b);
        // The surface starts with a size and a colour, so a result of 0 x 0 proves that the
        // refusal emptied it.
        Surface s(4, 4);
        s.Clear(0x123456);
        EXPECT_FALSE(DecodeBmp(b, s));
        EXPECT_EQ(s.Width(), 0);
        EXPECT_EQ(s.Height(), 0);
    }
}

}  // namespace
}  // namespace platform
