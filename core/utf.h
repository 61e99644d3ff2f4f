// Conversions between the UTF-8 of the system's names and paths and the
// UTF-16 of the game's texts.
#pragma once

#include <string>
#include <string_view>

namespace core {

// Invalid sequences become U+FFFD.
std::u16string Utf8ToUtf16(std::string_view text);
// Unpaired surrogates become U+FFFD.
std::string Utf16ToUtf8(std::u16string_view text);

}  // namespace core
