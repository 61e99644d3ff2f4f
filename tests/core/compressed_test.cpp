/*
 * Checks UnpackData on two sorts of input: buffers made by the packer and buffers laid out by
 * hand, where every bit is known. It unpacks in place, so Unpacked works on a copy and the tests
 * compare the result with the plain bytes, with kFailure or with the untouched input. Valid
 * buffers hold an 11-byte header, pairs of symbol and code length, the code bits and the data
 * bits, and each bit area starts on a byte. The Packer tests pin down exact lengths and kinds,
 * because a round trip can't show a mistake that both sides share.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <string_view>

#include "core/compressed.h"
#include "tools/packer.h"
#include "tools/samples.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
constexpr tools::PackKind kText{'r', 0x1A};
// A failed unpack leaves one zero byte, neither an empty buffer nor the input. The braces matter
// here: Bytes(0) would be an empty vector.
const Bytes kFailure{0};

Bytes Unpacked(Bytes data) {
    UnpackData(data);
    return data;
}

Bytes Text(std::string_view s) { return {s.begin(), s.end()}; }

// A hand-made buffer: header with check byte, N and K, then `rest` (entries,
// code bits, data bits).
Bytes Raw(std::uint8_t check, std::uint32_t n, std::int16_t k, std::initializer_list<std::uint8_t> rest) {
    // The cast keeps the bit pattern, so an entry count of -1 is stored as 0xFF 0xFF, and the
    // shifts below work on an unsigned value.
    const auto uk = static_cast<std::uint16_t>(k);
    Bytes b = {'V', 'd', 'r', 0x1A, check,
               static_cast<std::uint8_t>(n), static_cast<std::uint8_t>(n >> 8),
               static_cast<std::uint8_t>(n >> 16), static_cast<std::uint8_t>(n >> 24),
               static_cast<std::uint8_t>(uk), static_cast<std::uint8_t>(uk >> 8)};
    for (std::uint8_t x : rest) b.push_back(x);
    return b;
}

struct Sample {
    const char* name;
    Bytes bytes;
};

// The two samples with a single distinct byte test a lone symbol: it still needs a code of at
// least one bit, since a listed length of 0 is refused.
std::vector<Sample> Samples() {
    return {
        {"every byte value", tools::AllByteValues()},
        {"one repeated byte", Bytes(1000, 'A')},
        {"a single byte", {0x7F}},
        {"text", Text("English\r\nNew Game\r\nNext Game\r\n\r\nOK\r\n")},
        {"code bits ending on a byte", Text("abcdabcdabcdabcd")},
        {"program image of 680 KB", tools::RandomishBytes(679936, 1)},
    };
}

TEST(UnpackData, DecodesWhatThePackerWroteWithOrWithoutSpareBytes) {
    for (const Sample& s : Samples()) {
        SCOPED_TRACE(s.name);
        const Bytes packed = tools::PackData(s.bytes, kText);
        EXPECT_EQ(Unpacked(packed), s.bytes);
        // Files come with one more byte than they hold; assets may carry two.
        for (const Bytes& spare : {Bytes{0}, Bytes{0xFF, 0xFF}}) {
            // Decoding has to stop after N bytes. Zero bits and set bits behind the data would
            // both decode to further symbols if it ran on.
            Bytes longer = packed;
            longer.insert(longer.end(), spare.begin(), spare.end());
            EXPECT_EQ(Unpacked(longer), s.bytes);
        }
    }
}

TEST(UnpackData, DataStartRightAfterCodeBitsThatEndOnAByte) {
    // Four equally frequent symbols: 2-bit codes, 8 code bits, 32 data bits.
    const Bytes bytes = Text("abcdabcdabcdabcd");
    const Bytes packed = tools::PackData(bytes, kText);
    EXPECT_EQ(packed.size(), 11u + 2 * 4 + 1 + 4);
    EXPECT_EQ(Unpacked(packed), bytes);
}

// In the first buffer the code byte 0x02 reads 0, 1 from its lowest bit, giving A = 0 and B = 1;
// the data byte 0x06 reads 0, 1, 1, which is A B B. The check byte is the XOR of the decoded
// bytes, so the two Bs cancel and 'A' remains.
TEST(UnpackData, ReadsAHandMadeCodeBitByBit) {
    // A = 0, B = 1; data A B B, least significant bit first.
    EXPECT_EQ(Unpacked(Raw('A', 3, 2, {'A', 1, 'B', 1, 0x02, 0x06})), Text("ABB"));
    // A symbol listed twice keeps the later length: A's 5 bits become 1.
    EXPECT_EQ(Unpacked(Raw('A' ^ 'B', 2, 3, {'A', 5, 'B', 1, 'A', 1, 0x02, 0x02})), Text("AB"));
    // N as large as the data bits can hold with the shortest code.
    EXPECT_EQ(Unpacked(Raw(0, 8, 1, {'A', 1, 0x00, 0x00})), Bytes(8, 'A'));
}

TEST(UnpackData, AcceptsEveryKindAndNoOther) {
    const Bytes packed = tools::PackData(Text("kinds"), kText);
    for (char letter = 'a'; letter <= 'z'; ++letter) {
        for (std::uint8_t fourth : {0x1A, 0x0D, 0x00, 0x1B}) {
            Bytes b = packed;
            b[2] = static_cast<std::uint8_t>(letter);
            b[3] = fourth;
            const bool valid = letter >= 'o' && letter <= 'r' && (fourth == 0x1A || fourth == 0x0D);
            EXPECT_EQ(Unpacked(b), valid ? Text("kinds") : kFailure) << letter << int(fourth);
        }
    }
    for (const char* magic : {"vd", "VD", "Ve", "\0d"}) {
        Bytes b = packed;
        b[0] = static_cast<std::uint8_t>(magic[0]);
        b[1] = static_cast<std::uint8_t>(magic[1]);
        EXPECT_EQ(Unpacked(b), kFailure);
    }
}

// N = 0 is settled before anything after it is read: a check byte of 0x55, a negative K and a
// buffer that ends before K are all accepted, and the bytes stay packed.
TEST(UnpackData, ZeroLengthLeavesTheInputAsItWas) {
    for (const Bytes& input : {Raw(0x55, 0, 0, {}), Raw(0x00, 0, -3, {1, 2, 3}),
                               Bytes{'V', 'd', 'o', 0x0D, 9, 0, 0, 0, 0}}) {
        EXPECT_EQ(Unpacked(input), input);
    }
}

TEST(UnpackData, AnyOtherCheckByteFails) {
    for (const Sample& s : Samples()) {
        if (s.bytes.size() > 5000) continue;
        SCOPED_TRACE(s.name);
        const Bytes packed = tools::PackData(s.bytes, kText);
        for (int v = 0; v < 256; ++v) {
            if (v == packed[4]) continue;
            Bytes b = packed;
            b[4] = static_cast<std::uint8_t>(v);
            ASSERT_EQ(Unpacked(b), kFailure) << v;
        }
    }
}

TEST(UnpackData, InputEndingEarlyGivesWhatWasDecodedWhenItsCheckMatches) {
    // A = 0, B = 10, C = 11; N = 5 but the byte holds B B B B.
    const Bytes codes = {'A', 1, 'B', 2, 'C', 2, 0x1A};
    // 0x1A read from its lowest bit is 0, 10, 11, and 0x55 is 10 four times. The check covers the
    // bytes really decoded: four Bs XOR to 0, while 'B' would be right only for the five that N
    // promises.
    auto withCheck = [&](std::uint8_t check) {
        Bytes b = Raw(check, 5, 3, {});
        b.insert(b.end(), codes.begin(), codes.end());
        b.push_back(0x55);
        return b;
    };
    EXPECT_EQ(Unpacked(withCheck(0)), Text("BBBB"));
    EXPECT_EQ(Unpacked(withCheck('B')), kFailure);
}

// Four codes whose tree needs 513 nodes; without the last, exactly 512.
tools::CodeTable CodesNeeding513Nodes() {
    // The root and two separate paths of 255 nodes make 511. Code 2 branches off the all-zero path
    // and adds node 512; code 3 does the same on the other path and adds node 513. Shorter paths
    // would no longer reach the limit.
    tools::CodeTable codes;
    codes[0] = std::vector<bool>(255, false);
    codes[1] = std::vector<bool>(255, false);
    codes[1][0] = true;
    codes[2] = {false, true};
    codes[3] = {true, true};
    return codes;
}

TEST(UnpackData, TreeHoldsAtMost512Nodes) {
    tools::CodeTable codes = CodesNeeding513Nodes();
    const Bytes input = {2, 2, 3, 0};
    EXPECT_EQ(Unpacked(tools::PackWithCodes(input, kText, codes)), kFailure);
    codes[3].clear();
    const Bytes fits = {2, 0, 1, 2};
    EXPECT_EQ(Unpacked(tools::PackWithCodes(fits, kText, codes)), fits);
}

TEST(UnpackData, RefusesMalformedInput) {
    // Where it matters, the check byte fits what could be decoded, so that the named defect alone
    // causes the failure. For the missing branch, data 0x02 gives one A and then a 1 that leads
    // nowhere, and 'A' would match that A. In the last case B needs 9 bits but the data has 8, so
    // nothing is decoded; the check 0 matches the XOR of no bytes, and the result is still a
    // failure.
    const Sample cases[] = {
        {"empty", {}},
        {"plain text", Text("English\r\nNew Game\r\nNext Game\r\n")},
        {"magic only", {'V', 'd', 'r', 0x1A}},
        {"length cut short", {'V', 'd', 'r', 0x1A, 0, 1, 0, 0}},
        {"no entry count", {'V', 'd', 'r', 0x1A, 0, 1, 0, 0, 0, 1}},
        {"no entries", Raw(0, 1, 0, {0x00})},
        {"negative entry count", Raw(0, 1, -1, {'A', 1, 0x00})},
        {"listed with length 0", Raw('A', 1, 2, {'A', 1, 'B', 0, 0x02, 0x00})},
        {"entries past the end", Raw('A', 1, 3, {'A', 1, 'B', 1, 'C'})},
        {"code bits past the end", Raw('A', 1, 1, {'A', 200, 0x00, 0x00})},
        {"data bit to a missing branch", Raw('A', 2, 1, {'A', 1, 0x00, 0x02})},
        {"N over what the data can hold", Raw(0, 9, 1, {'A', 1, 0x00, 0x00})},
        {"N over 4 GB of output", Raw(0, 0xFFFFFFFF, 1, {'A', 1, 0x00, 0x00})},
        {"code bits filling the input", Raw('A', 1, 1, {'A', 8, 0x00})},
        {"no byte decoded", Raw(0, 1, 2, {'A', 1, 'B', 9, 0x02, 0x00, 0x01})},
    };
    for (const Sample& c : cases) EXPECT_EQ(Unpacked(c.bytes), kFailure) << c.name;
}

TEST(Packer, ListsExactlyTheOccurringBytesWithOptimalLengths) {
    // Counts 8, 4, 2, 1, 1 give lengths 1, 2, 3, 4, 4.
    const Bytes bytes = Text("aaaaaaaabbbbccde");
    const Bytes packed = tools::PackData(bytes, {'q', 0x0D});
    // In the check byte the even counts of a, b and c cancel, leaving 'd' ^ 'e'. The data takes
    // 8*1 + 4*2 + 2*3 + 4 + 4 = 30 bits.
    const Bytes head = {'V', 'd', 'q', 0x0D, 'd' ^ 'e', 16, 0, 0, 0, 5, 0,
                        'a', 1, 'b', 2, 'c', 3, 'd', 4, 'e', 4};
    ASSERT_GE(packed.size(), head.size());
    EXPECT_EQ(Bytes(packed.begin(), packed.begin() + head.size()), head);
    // 14 code bits in two bytes, the last two bits zero; then 30 data bits.
    EXPECT_EQ(packed.size(), head.size() + 2 + 4);
    EXPECT_EQ(packed[head.size() + 1] >> 6, 0);
    EXPECT_THROW(tools::PackData(Bytes{}, kText), std::invalid_argument);
}

TEST(Packer, KindsFollowTheResourceTable) {
    struct Case {
        const char* name;
        char letter;  // 0: no kind
        std::uint8_t fourth;
    };
    const Case cases[] = {
        {"VDR", 'r', 0x1A},  {"vdr", 'r', 0x1A},   {"SCR", 'r', 0x1A},     {"VDO", 'o', 0x1A},
        {"QT", 'q', 0x1A},   {"FNTS", 'p', 0x0D},  {"JM0", 'p', 0x0D},     {"op2", 'p', 0x0D},
        {"JP1", 'p', 0x0D},  {"OM2", 'p', 0x0D},   {"M001", 'p', 0x1A},    {"M080", 'p', 0x1A},
        {"de.vdr", 'r', 0x1A}, {"de.VDQ", 'q', 0x1A}, {"de.vdo", 'o', 0x1A},
        {"OP3", 0, 0},       {"JX0", 0, 0},        {"M000", 0, 0},         {"M081", 0, 0},
        {"M0a1", 0, 0},      {"VDRX", 0, 0},       {"de.txt", 0, 0},       {"", 0, 0},
    };
    for (const Case& c : cases) {
        const auto kind = tools::KindOf(c.name);
        if (c.letter == 0) {
            EXPECT_FALSE(kind) << c.name;
            continue;
        }
        ASSERT_TRUE(kind) << c.name;
        EXPECT_EQ(kind->Letter, c.letter) << c.name;
        EXPECT_EQ(kind->Fourth, c.fourth) << c.name;
    }
}

}  // namespace
