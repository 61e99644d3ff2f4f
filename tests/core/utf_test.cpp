/*
 * Tests the conversion between UTF-8 and UTF-16, both ways for valid text and one way for
 * malformed input, which turns into U+FFFD.
 */
#include <gtest/gtest.h>

#include "core/utf.h"

namespace {

TEST(Utf, RoundTripsAndReplacesBadSequences) {
    struct Case {
        std::string utf8;
        std::u16string utf16;
    };
    const Case cases[] = {
        {"Vendrak", u"Vendrak"},
        {"\xC3\xA9t\xC3\xA9", u"\u00E9t\u00E9"},
        {"\xD0\x92\xD0\xB5", u"\u0412\u0435"},
        {"\xE2\x82\xAC", u"\u20AC"},
        {"\xF0\x9F\x98\x80", u"\U0001F600"},  // a surrogate pair
    };
    for (const Case& c : cases) {
        EXPECT_EQ(core::Utf8ToUtf16(c.utf8), c.utf16);
        EXPECT_EQ(core::Utf16ToUtf8(c.utf16), c.utf8);
    }
    // The overlong and surrogate rows expect one U+FFFD per byte, not one per sequence.
    const std::pair<std::string, std::u16string> bad[] = {
        {"a\xFFz", u"a\uFFFDz"},          // not a lead byte
        {"\xC3", u"\uFFFD"},              // cut short
        {"\xC0\xAF", u"\uFFFD\uFFFD"},    // overlong
        {"\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},  // a surrogate
    };
    for (const auto& [in, out] : bad) EXPECT_EQ(core::Utf8ToUtf16(in), out);
    EXPECT_EQ(core::Utf16ToUtf8(std::u16string(1, u'\xD800')), "\xEF\xBF\xBD");
}

}  // namespace
