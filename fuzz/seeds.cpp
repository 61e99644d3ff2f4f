// unpack_fuzz_seeds DIR [NAME ASSET ...]: writes the seed corpus of the
// reader's fuzz target into DIR: packed sample inputs and the packed
// compiled-in resources, each in one file.
#include <cstdio>
#include <exception>
#include <string>

#include "tools/fileio.h"
#include "tools/packer.h"
#include "tools/samples.h"

int main(int argc, char** argv) {
    if (argc < 2 || argc % 2 != 0) {
        std::fprintf(stderr, "usage: unpack_fuzz_seeds DIR [NAME ASSET ...]\n");
        return 2;
    }
    const std::string dir = argv[1];
    const std::string text = "English\r\nNew Game\r\nNext Game\r\n\r\nOK\r\n";
    const std::vector<std::uint8_t> samples[] = {
        tools::AllByteValues(),
        std::vector<std::uint8_t>(300, 'x'),
        {'a', 'b', 'c', 'd', 'a', 'b', 'c', 'd'},  // code bits end on a byte boundary
        {text.begin(), text.end()},
        tools::RandomishBytes(3000, 7),
    };
    try {
        int i = 0;
        for (const auto& sample : samples)
            tools::WriteBytes(dir + "/sample" + std::to_string(i++), tools::PackData(sample, {'q', 0x0D}));
        for (int a = 2; a < argc; a += 2)
            tools::WriteBytes(dir + "/" + argv[a],
                              tools::PackData(tools::ReadBytes(argv[a + 1]), *tools::KindOf(argv[a])));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "unpack_fuzz_seeds: %s\n", e.what());
        return 1;
    }
    return 0;
}
