// The packer of the game's compressed data format (see core/compressed.h
// for the layout): the only writer of the format. The build runs it over the
// source assets; the tests and the fuzz seeds use it to make packed input.
//
// Codes are Huffman codes from the asset's own byte frequencies, with ties
// broken by a fixed order, so the same asset always packs to the same bytes.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <queue>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/textutil.h"

namespace tools {

// The kind letter and fourth header byte of a packed asset.
struct PackKind {
    char Letter;
    std::uint8_t Fourth;
};

namespace detail {

inline bool EndsWithIgnoringCase(std::string_view s, std::string_view end) {
    return s.size() >= end.size() && core::EqualsIgnoringCase(s.substr(s.size() - end.size()), end);
}

// Digits only, with a value in lo..hi.
inline bool NumberIn(std::string_view s, int lo, int hi) {
    if (s.empty()) return false;
    int value = 0;
    for (char c : s) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
        if (value > hi) return false;
    }
    return value >= lo;
}

}  // namespace detail

// The kind of the compiled-in resource `name`, or of a language (.vdr),
// quotation (.vdq) or help (.vdo) file; nothing for a name the game doesn't
// know. Names are compared ignoring case.
inline std::optional<PackKind> KindOf(std::string_view name) {
    using core::EqualsIgnoringCase;
    constexpr PackKind text{'r', 0x1A}, help{'o', 0x1A}, quotes{'q', 0x1A};
    constexpr PackKind table{'p', 0x0D}, music{'p', 0x1A};
    if (EqualsIgnoringCase(name, "VDR") || EqualsIgnoringCase(name, "SCR")) return text;
    if (EqualsIgnoringCase(name, "VDO")) return help;
    if (EqualsIgnoringCase(name, "QT")) return quotes;
    if (EqualsIgnoringCase(name, "FNTS")) return table;
    // Sound effects JM0-JM2, JP0-JP2, OM0-OM2, OP0-OP2.
    if (name.size() == 3) {
        const std::string_view stem = name.substr(0, 2);
        for (std::string_view effect : {"JM", "JP", "OM", "OP"})
            if (EqualsIgnoringCase(stem, effect) && detail::NumberIn(name.substr(2), 0, 2))
                return table;
    }
    // Music pieces M001-M080.
    if (name.size() == 4 && (name[0] == 'M' || name[0] == 'm') &&
        detail::NumberIn(name.substr(1), 1, 80))
        return music;
    if (detail::EndsWithIgnoringCase(name, ".vdr")) return text;
    if (detail::EndsWithIgnoringCase(name, ".vdq")) return quotes;
    if (detail::EndsWithIgnoringCase(name, ".vdo")) return help;
    return std::nullopt;
}

// Appends bits least significant first, as the reader takes them.
class BitWriter {
public:
    explicit BitWriter(std::vector<std::uint8_t>& out) : out_(out) {}

    void Put(bool bit) {
        if (shift_ == 0) out_.push_back(0);
        if (bit) out_.back() = static_cast<std::uint8_t>(out_.back() | 1 << shift_);
        shift_ = (shift_ + 1) & 7;
    }
    void Put(const std::vector<bool>& bits) {
        for (bool bit : bits) Put(bit);
    }
    // Fills the rest of the current byte with zero bits.
    void EndByte() { shift_ = 0; }

private:
    std::vector<std::uint8_t>& out_;
    int shift_ = 0;
};

// A code per byte value, its bits from the root first; empty = no code.
using CodeTable = std::array<std::vector<bool>, 256>;

// Optimal (Huffman) codes for the byte values that occur in `bytes`; a lone
// value gets the one-bit code 0. Equal weights are taken in a fixed order
// (leaves by byte value before the inner nodes, those in order of making).
inline CodeTable HuffmanCodes(std::span<const std::uint8_t> bytes) {
    std::array<std::uint64_t, 256> counts{};
    for (std::uint8_t b : bytes) ++counts[b];

    struct Node {
        int Child[2];  // -1 on leaves
        int Symbol;
    };
    std::vector<Node> nodes;
    using Entry = std::pair<std::uint64_t, int>;  // weight, node index
    std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>> queue;
    for (int symbol = 0; symbol < 256; ++symbol) {
        if (counts[symbol] == 0) continue;
        queue.emplace(counts[symbol], static_cast<int>(nodes.size()));
        nodes.push_back({{-1, -1}, symbol});
    }
    CodeTable codes;
    if (nodes.size() == 1) codes[nodes[0].Symbol] = {false};
    if (nodes.size() <= 1) return codes;
    while (queue.size() > 1) {
        const Entry zero = queue.top();
        queue.pop();
        const Entry one = queue.top();
        queue.pop();
        queue.emplace(zero.first + one.first, static_cast<int>(nodes.size()));
        nodes.push_back({{zero.second, one.second}, -1});
    }

    std::vector<std::pair<int, std::vector<bool>>> pending{{queue.top().second, {}}};
    while (!pending.empty()) {
        auto [index, prefix] = std::move(pending.back());
        pending.pop_back();
        const Node& node = nodes[static_cast<std::size_t>(index)];
        if (node.Symbol >= 0) {
            codes[node.Symbol] = std::move(prefix);
            continue;
        }
        for (int bit = 0; bit < 2; ++bit) {
            std::vector<bool> longer = prefix;
            longer.push_back(bit == 1);
            pending.emplace_back(node.Child[bit], std::move(longer));
        }
    }
    return codes;
}

// Packs `bytes` with the given codes: every value with a code is listed,
// whether it occurs or not. Throws std::invalid_argument for empty input
// (a zero length reads as "not packed"), input over 4 GiB, a byte without a
// code and a code longer than 255 bits.
inline std::vector<std::uint8_t> PackWithCodes(std::span<const std::uint8_t> bytes, PackKind kind,
                                               const CodeTable& codes) {
    if (bytes.empty()) throw std::invalid_argument("nothing to pack");
    if (bytes.size() > std::numeric_limits<std::uint32_t>::max())
        throw std::invalid_argument("too long to pack");
    std::uint8_t check = 0;
    for (std::uint8_t b : bytes) {
        if (codes[b].empty()) throw std::invalid_argument("a byte without a code");
        check ^= b;
    }
    std::vector<std::uint8_t> out = {'V', 'd', static_cast<std::uint8_t>(kind.Letter), kind.Fourth,
                                     check};
    const auto n = static_cast<std::uint32_t>(bytes.size());
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<std::uint8_t>(n >> shift));
    std::vector<std::uint8_t> entries;
    for (int symbol = 0; symbol < 256; ++symbol) {
        const std::size_t length = codes[symbol].size();
        if (length == 0) continue;
        if (length > 255) throw std::invalid_argument("a code over 255 bits");
        entries.push_back(static_cast<std::uint8_t>(symbol));
        entries.push_back(static_cast<std::uint8_t>(length));
    }
    const std::size_t k = entries.size() / 2;
    out.push_back(static_cast<std::uint8_t>(k));
    out.push_back(static_cast<std::uint8_t>(k >> 8));
    out.insert(out.end(), entries.begin(), entries.end());

    BitWriter bits(out);
    for (const std::vector<bool>& code : codes) bits.Put(code);
    bits.EndByte();
    for (std::uint8_t b : bytes) bits.Put(codes[b]);
    return out;
}

// Packs `bytes` with their Huffman codes.
inline std::vector<std::uint8_t> PackData(std::span<const std::uint8_t> bytes, PackKind kind) {
    return PackWithCodes(bytes, kind, HuffmanCodes(bytes));
}

}  // namespace tools
