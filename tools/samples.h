// Sample inputs for the packer and the reader, shared by the tests, the
// benchmark and the fuzz seeds so that all of them exercise the same shapes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace tools {

// Every byte value once, 0 to 255: the code with the most symbols.
inline std::vector<std::uint8_t> AllByteValues() {
    std::vector<std::uint8_t> bytes(256);
    for (int i = 0; i < 256; ++i) bytes[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i);
    return bytes;
}

// Deterministic bytes shaped like a program image: runs of zeros, many small
// values and some of every other value, so the code lengths vary widely.
inline std::vector<std::uint8_t> RandomishBytes(std::size_t size, std::uint32_t seed) {
    std::vector<std::uint8_t> bytes(size);
    std::uint32_t x = seed | 1;
    for (std::size_t i = 0; i < size; ++i) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        switch (x & 7) {
            case 0:
            case 1: bytes[i] = 0; break;
            case 2:
            case 3:
            case 4: bytes[i] = static_cast<std::uint8_t>((x >> 8) & 0x0F); break;
            default: bytes[i] = static_cast<std::uint8_t>(x >> 24); break;
        }
    }
    return bytes;
}

}  // namespace tools
