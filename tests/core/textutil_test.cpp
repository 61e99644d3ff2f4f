/*
 * Tests three small text helpers against tables of literal input and output: cutting a string at
 * its first NUL, writing an IPv4 address and comparing without case.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "core/textutil.h"

namespace {

TEST(TrimNull, CutsAtTheFirstNul) {
    using namespace std::string_literals;
    // The s suffix keeps the NULs inside the literals; a plain char pointer would already end at
    // the first one, and the row "\0abc" would reach TrimNull empty.
    const std::pair<std::string, std::string> cases[] = {
        {"abc"s + std::string(12, '\0'), "abc"},  // a 15-character buffer
        {"", ""},
        {"no nul", "no nul"},
        {"\0abc"s, ""},
        {"a\0b\0"s, "a"},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(TrimNull(in), out);
    EXPECT_EQ(TrimNull(u"Ime\0\0\0"s), u"Ime");
    EXPECT_EQ(TrimNull(u"\u0412\u0435"s), u"\u0412\u0435");
}

TEST(IpToString, WritesTheBytesInMemoryOrder) {
    struct Case {
        std::uint8_t bytes[4];
        const char* text;
    };
    const Case cases[] = {
        {{192, 168, 0, 1}, "192.168.0.1"},
        {{0, 0, 0, 0}, "0.0.0.0"},
        {{255, 255, 255, 255}, "255.255.255.255"},
        {{10, 0, 100, 7}, "10.0.100.7"},
    };
    for (const Case& c : cases) {
        std::uint32_t address;
        std::memcpy(&address, c.bytes, sizeof address);
        EXPECT_EQ(IpToString(address), c.text);
    }
}

TEST(EqualsIgnoringCase, FoldsAsciiLettersOnly) {
    EXPECT_TRUE(core::EqualsIgnoringCase("Custom", "CUSTOM"));
    EXPECT_TRUE(core::EqualsIgnoringCase("m001", "M001"));
    EXPECT_FALSE(core::EqualsIgnoringCase("VDR", "VDRX"));
    EXPECT_FALSE(core::EqualsIgnoringCase("[", "{"));         // not letters, 32 apart
    EXPECT_FALSE(core::EqualsIgnoringCase("\xE9", "\xC9"));   // é, É in Windows-1252
}

}  // namespace
