// Reading the compiled-in pictures: uncompressed true-colour BMP files.
#pragma once

#include <cstdint>
#include <span>

#include "platform/surface.h"

namespace platform {

// The largest width and height a picture may have.
constexpr int BmpMaxSide = 8192;

// Decodes a BMP file held whole in `bytes` into `into`, which takes its size
// and pixels. Only what the game ships is accepted: the "BM" file header with
// its size equal to the buffer's, an info header of 40, 108 or 124 bytes, one
// plane, 24 or 32 bits a pixel, no compression and no colour table, a width
// of 1 to BmpMaxSide and a height of 1 to BmpMaxSide either way up (a negative
// height is top-down), and all rows inside the buffer. Byte 3 of 32-bit pixels
// is dropped. Anything else returns false and leaves `into` empty (0 × 0);
// nothing outside `bytes` is read.
bool DecodeBmp(std::span<const std::uint8_t> bytes, Surface& into);

}  // namespace platform
