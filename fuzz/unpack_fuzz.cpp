// libFuzzer target: UnpackData over arbitrary bytes. Besides the sanitizers'
// own checks it holds the reader to its three results, and sends every full
// decode once more through the packer and the reader.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <vector>

#include "core/compressed.h"
#include "tools/packer.h"

namespace {

void Require(bool ok) {
    if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    const std::vector<std::uint8_t> input(bytes, bytes + size);
    std::vector<std::uint8_t> data = input;
    UnpackData(data);
    Require(!data.empty());
    const bool failed = data.size() == 1 && data[0] == 0;
    if (failed || data == input) return 0;

    // A decode: no longer than N, and its XOR is the check byte.
    const std::uint32_t n = input[5] | input[6] << 8 | input[7] << 16 |
                            static_cast<std::uint32_t>(input[8]) << 24;
    Require(data.size() <= n);
    std::uint8_t sum = 0;
    for (std::uint8_t b : data) sum ^= b;
    Require(sum == input[4]);

    std::vector<std::uint8_t> again = tools::PackData(data, {'r', 0x1A});
    UnpackData(again);
    Require(again == data);
    return 0;
}
