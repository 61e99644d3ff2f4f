/*
 * Decodes an uncompressed 24-bit or 32-bit BMP held in memory into a Surface. ReadLayout checks
 * the header against the number of bytes and works out where the pixel rows lie. DecodeBmp then
 * indexes the bytes without further tests, so whatever its loops rely on must be checked in
 * ReadLayout.
 */
#include "platform/bmp.h"

#include <cstddef>

namespace platform {

namespace {

constexpr std::size_t FileHeaderSize = 14;
constexpr std::size_t InfoHeaderSize = 40;  // the part read; longer ones add colour spaces

// BMP numbers are stored low byte first. There is no bounds test here; ReadLayout first makes sure
// of 54 bytes, which covers every header field it reads.
std::uint32_t U16(std::span<const std::uint8_t> b, std::size_t at) {
    return b[at] | (std::uint32_t{b[at + 1]} << 8);
}
std::uint32_t U32(std::span<const std::uint8_t> b, std::size_t at) {
    return U16(b, at) | (U16(b, at + 2) << 16);
}
std::int32_t I32(std::span<const std::uint8_t> b, std::size_t at) {
    return static_cast<std::int32_t>(U32(b, at));
}

// Where the pixel rows lie, once every header field has been checked.
struct Layout {
    int width = 0, height = 0;
    bool topDown = false;
    std::size_t bytesPerPixel = 0, stride = 0, offset = 0;
};

bool ReadLayout(std::span<const std::uint8_t> b, Layout& out) {
    if (b.size() < FileHeaderSize + InfoHeaderSize) return false;
    if (b[0] != 'B' || b[1] != 'M') return false;
    if (U32(b, 2) != b.size() || U16(b, 6) != 0 || U16(b, 8) != 0) return false;
    const std::uint32_t infoSize = U32(b, 14);
    if (infoSize != 40 && infoSize != 108 && infoSize != 124) return false;
    const std::int32_t width = I32(b, 18), height = I32(b, 22);
    const std::uint32_t planes = U16(b, 26), bits = U16(b, 28), compression = U32(b, 30);
    const std::uint32_t imageSize = U32(b, 34), coloursUsed = U32(b, 46),
                        coloursImportant = U32(b, 50);
    if (width < 1 || width > BmpMaxSide) return false;
    // Compared without negating, which would overflow at the lowest value.
    if (height == 0 || height > BmpMaxSide || height < -BmpMaxSide) return false;
    if (planes != 1 || (bits != 24 && bits != 32) || compression != 0) return false;
    if (coloursUsed != 0 || coloursImportant != 0) return false;

    out.width = width;
    out.height = height < 0 ? -height : height;
    out.topDown = height < 0;
    out.bytesPerPixel = bits / 8;
    // Rows are padded to whole 32-bit words. With both sides at most
    // BmpMaxSide none of these products comes near overflowing.
    out.stride = (out.bytesPerPixel * static_cast<std::size_t>(out.width) + 3) / 4 * 4;
    // A 24-bit row of 5 pixels has 15 bytes and a stride of 16.
    const std::size_t pixelBytes = out.stride * static_cast<std::size_t>(out.height);
    // An image size of 0 is accepted, as uncompressed files may leave it unset.
    if (imageSize != 0 && imageSize != pixelBytes) return false;
    out.offset = U32(b, 10);
    if (out.offset < FileHeaderSize + infoSize) return false;
    // The offset is compared first, because the unsigned subtraction would wrap if it lay past the
    // end.
    return out.offset <= b.size() && pixelBytes <= b.size() - out.offset;
}

}  // namespace

bool DecodeBmp(std::span<const std::uint8_t> bytes, Surface& into) {
    Layout layout;
    if (!ReadLayout(bytes, layout)) {
        into.Resize(0, 0);
        return false;
    }
    into.Resize(layout.width, layout.height);
    Pixel* pixels = into.Pixels();
    for (int y = 0; y < layout.height; ++y) {
        // Rows normally run bottom up: with height 3, the top row y = 0 is file row 2.
        const int fileRow = layout.topDown ? y : layout.height - 1 - y;
        std::size_t at = layout.offset + static_cast<std::size_t>(fileRow) * layout.stride;
        // The file stores blue first, so blue lands in the low byte; the fourth byte of a 32-bit
        // pixel is skipped.
        for (int x = 0; x < layout.width; ++x, at += layout.bytesPerPixel)
            *pixels++ = bytes[at] | (Pixel{bytes[at + 1]} << 8) | (Pixel{bytes[at + 2]} << 16);
    }
    return true;
}

}  // namespace platform
