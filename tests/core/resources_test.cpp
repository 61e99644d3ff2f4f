/*
 * Checks that resources are found by type and name, and that the packed English table still
 * matches its source text. The second test follows the path the program's text takes: load, unpack
 * in place, split into lines. It then compares chosen ids and makes sure that each line is plain
 * ASCII.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "core/compressed.h"
#include "platform/resources.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// The source asset, found from this file's place in the tree.
Bytes SourceAsset(const char* path) {
    // Needs the source tree at run time, and if the compiler recorded a relative path, a working
    // directory that fits it. A file that can't be opened gives an empty result, which fails the
    // comparison. Binary mode keeps each CR LF as it is.
    const auto file = std::filesystem::path(__FILE__).parent_path() / "../../assets" / path;
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Splits at every CR LF, as the language table does.
std::vector<std::string> Lines(const Bytes& bytes) {
    // There is one more piece than there are separators: "A\r\nB\r\n" gives "A", "B" and "". A
    // lone CR or LF stays inside its piece, where the test below finds it.
    const std::string text(bytes.begin(), bytes.end());
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(text.substr(start, end - start));
    lines.push_back(text.substr(start));
    return lines;
}

TEST(LoadResource, FindsTypeAndNameIgnoringCase) {
    const Bytes packed = platform::LoadResource("CUSTOM", "VDR");
    ASSERT_GT(packed.size(), 11u);
    EXPECT_EQ(Bytes(packed.begin(), packed.begin() + 4), (Bytes{'V', 'd', 'r', 0x1A}));
    EXPECT_EQ(platform::LoadResource("custom", "vdr"), packed);
    EXPECT_TRUE(platform::LoadResource("CUSTOM", "NOSUCH").empty());
    EXPECT_TRUE(platform::LoadResource("CUSTOM", "VD").empty());
    EXPECT_TRUE(platform::LoadResource("RCDATA", "VDR").empty());
    EXPECT_TRUE(platform::LoadResource("PICTURE", "VDR").empty());  // the type counts too
}

TEST(LoadResource, EnglishTableUnpacksToItsSourceText) {
    Bytes text = platform::LoadResource("CUSTOM", "VDR");
    UnpackData(text);
    EXPECT_EQ(text, SourceAsset("texts/english.txt"));

    // The header line, then text id n on line n + 2; the final CR LF gives
    // the table's 80th, empty, element.
    const std::vector<std::string> lines = Lines(text);
    ASSERT_EQ(lines.size(), 81u);
    EXPECT_EQ(lines[0], "English");
    const std::pair<int, const char*> texts[] = {
        {0, "New Game"},       {10, "Sound on"}, {18, "Network error"}, {19, ""},
        {21, "Your opponent"}, {29, ""},         {30, "Game type:"},    {60, "Make .vdp File Associations"},
        {75, "Public"},        {77, ""},         {78, "OK"},            {79, ""},
    };
    for (const auto& [id, t] : texts) EXPECT_EQ(lines[static_cast<std::size_t>(id) + 1], t) << id;
    for (const std::string& line : lines) {
        EXPECT_EQ(line.find_first_of("\r\n"), std::string::npos) << line;
        // The loop variable is unsigned because a signed char of 0x80 or more would be negative
        // and pass the comparison.
        for (unsigned char c : line) EXPECT_LT(c, 0x80) << line;
    }
}

}  // namespace
