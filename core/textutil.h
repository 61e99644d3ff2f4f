// Small text conversions shared across the game.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

// The characters of `s` before its first NUL; all of `s` when it holds none.
// For texts that a system call filled into a fixed-size buffer.
std::string TrimNull(std::string_view s);
std::u16string TrimNull(std::u16string_view s);

// An IPv4 address held as it travels on the wire (network byte order): its
// bytes in memory order are the four parts. Written as the four parts in
// unsigned decimal, lowest-addressed byte first, joined by "."
// (192.168.0.1).
std::string IpToString(std::uint32_t address);

namespace core {

// Equal when equal after mapping the ASCII letters a-z to A-Z; every other
// byte compares exactly.
inline bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    const auto upper = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; };
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [&](char x, char y) { return upper(x) == upper(y); });
}

}  // namespace core
