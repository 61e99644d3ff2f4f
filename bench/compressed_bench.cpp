// The compressed-data reader on an input the size of the largest asset
// (about 680 KB decoded), in MB of decoded bytes per second.
#include <benchmark/benchmark.h>

#include "core/compressed.h"
#include "tools/packer.h"
#include "tools/samples.h"

namespace {

void UnpackLargestAsset(benchmark::State& state) {
    constexpr std::size_t kDecoded = 679936;
    const std::vector<std::uint8_t> packed =
        tools::PackData(tools::RandomishBytes(kDecoded, 1), {'r', 0x1A});
    for (auto _ : state) {
        std::vector<std::uint8_t> data = packed;  // the copy is a few % of the time
        UnpackData(data);
        benchmark::DoNotOptimize(data.data());
    }
    state.counters["MB/s"] = benchmark::Counter(
        static_cast<double>(kDecoded) * static_cast<double>(state.iterations()) / 1e6,
        benchmark::Counter::kIsRate);
    state.counters["packed_KB"] = static_cast<double>(packed.size()) / 1e3;
}
BENCHMARK(UnpackLargestAsset)->Unit(benchmark::kMillisecond);

}  // namespace
