/*
 * Cuts buffer text at its first NUL and writes IPv4 addresses in dotted form.
 */
#include "core/textutil.h"

#include <cstring>

namespace {

template <typename Char>
std::basic_string<Char> BeforeNull(std::basic_string_view<Char> s) {
    return std::basic_string<Char>(s.substr(0, s.find(Char(0))));
}

}  // namespace

std::string TrimNull(std::string_view s) { return BeforeNull(s); }
std::u16string TrimNull(std::u16string_view s) { return BeforeNull(s); }

std::string IpToString(std::uint32_t address) {
    unsigned char parts[4];
    // Copying the bytes keeps their memory order, so the result is the same on any host byte
    // order.
    std::memcpy(parts, &address, sizeof parts);
    std::string out;
    for (int i = 0; i < 4; ++i) {
        if (i > 0) out += '.';
        out += std::to_string(parts[i]);
    }
    return out;
}
