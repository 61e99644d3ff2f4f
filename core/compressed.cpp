#include "core/compressed.h"

#include <array>
#include <cstddef>
#include <utility>

namespace {

constexpr std::size_t kHeaderSize = 11;
// Enough for a complete code over all 256 byte values (511 nodes).
constexpr int kMaxNodes = 512;

struct DecodeNode {
    std::int32_t Child[2];  // [0] the zero-branch, [1] the one-branch; -1 none
    std::int32_t Symbol;    // -1 on inner nodes
};

// Bits of a byte range, least significant first, running on across bytes.
class BitReader {
public:
    BitReader(const std::vector<std::uint8_t>& bytes, std::size_t start)
        : bytes_(bytes), byte_(start) {}

    // False once the bytes are used up.
    bool Next(int& bit) {
        if (byte_ >= bytes_.size()) return false;
        bit = (bytes_[byte_] >> shift_) & 1;
        if (++shift_ == 8) {
            shift_ = 0;
            ++byte_;
        }
        return true;
    }
    // The first byte that holds no bit read so far.
    std::size_t NextWholeByte() const { return shift_ == 0 ? byte_ : byte_ + 1; }

private:
    const std::vector<std::uint8_t>& bytes_;
    std::size_t byte_;
    int shift_ = 0;
};

class DecodeTree {
public:
    DecodeTree() { nodes_[0] = Blank(); }

    // Walks `length` code bits from the root, adding the missing nodes, and
    // marks the node reached with `symbol`. A table that is no prefix code
    // is taken as walked: decoding stops at the first marked node it meets. False when the bits run out or
    // the tree would outgrow its nodes.
    bool Add(BitReader& bits, int length, int symbol) {
        std::int32_t node = 0;
        for (int i = 0; i < length; ++i) {
            int bit = 0;
            if (!bits.Next(bit)) return false;
            std::int32_t& next = nodes_[node].Child[bit];
            if (next < 0) {
                if (count_ == kMaxNodes) return false;
                nodes_[count_] = Blank();
                next = count_++;
            }
            node = next;
        }
        nodes_[node].Symbol = symbol;
        return true;
    }
    const DecodeNode& operator[](std::int32_t i) const { return nodes_[i]; }

private:
    static DecodeNode Blank() { return {{-1, -1}, -1}; }
    std::array<DecodeNode, kMaxNodes> nodes_;
    std::int32_t count_ = 1;
};

void Fail(std::vector<std::uint8_t>& data) { data.assign(1, 0); }

bool HeaderOk(const std::vector<std::uint8_t>& data) {
    return data.size() >= 4 && data[0] == 'V' && data[1] == 'd' && data[2] >= 'o' &&
           data[2] <= 'r' && (data[3] == 0x1A || data[3] == 0x0D);
}

}  // namespace

void UnpackData(std::vector<std::uint8_t>& data) {
    if (!HeaderOk(data) || data.size() < 9) return Fail(data);
    const std::uint8_t check = data[4];
    const std::uint32_t n = data[5] | data[6] << 8 | data[7] << 16 |
                            static_cast<std::uint32_t>(data[8]) << 24;
    if (n == 0) return;
    if (data.size() < kHeaderSize) return Fail(data);

    const auto k = static_cast<std::int16_t>(data[9] | data[10] << 8);
    const std::size_t entries = k > 0 ? static_cast<std::size_t>(k) : 0;
    if (data.size() - kHeaderSize < 2 * entries) return Fail(data);
    std::array<std::uint8_t, 256> lengths{};  // 0 = no code
    for (std::size_t i = 0; i < entries; ++i) {
        const std::uint8_t symbol = data[kHeaderSize + 2 * i];
        const std::uint8_t length = data[kHeaderSize + 2 * i + 1];
        if (length == 0) return Fail(data);
        lengths[symbol] = length;  // a symbol listed twice keeps the later length
    }

    BitReader codeBits(data, kHeaderSize + 2 * entries);
    DecodeTree tree;
    int shortest = 256;  // stays 256 when no symbol has a code
    for (int symbol = 0; symbol < 256; ++symbol) {
        if (lengths[symbol] == 0) continue;
        if (!tree.Add(codeBits, lengths[symbol], symbol)) return Fail(data);
        if (lengths[symbol] < shortest) shortest = lengths[symbol];
    }
    const std::size_t dataStart = codeBits.NextWholeByte();

    // Every decoded byte takes at least the shortest code's bits, so N is
    // checked against the data before the output is sized by it.
    const std::size_t dataBits = (data.size() - dataStart) * 8;
    if (shortest == 256 || n > dataBits / static_cast<std::size_t>(shortest))
        return Fail(data);

    std::vector<std::uint8_t> out(n);
    std::size_t produced = 0;
    std::int32_t node = 0;
    for (std::size_t i = dataStart; i < data.size() && produced < n; ++i) {
        const unsigned byte = data[i];
        for (int shift = 0; shift < 8; ++shift) {
            node = tree[node].Child[(byte >> shift) & 1];
            if (node < 0) return Fail(data);
            const std::int32_t symbol = tree[node].Symbol;
            if (symbol < 0) continue;
            out[produced++] = static_cast<std::uint8_t>(symbol);
            if (produced == n) break;
            node = 0;
        }
    }

    std::uint8_t sum = 0;
    for (std::size_t i = 0; i < produced; ++i) sum ^= out[i];
    if (produced == 0 || sum != check) return Fail(data);
    out.resize(produced);
    data = std::move(out);
}
