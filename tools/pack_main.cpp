// vendrak_pack NAME INPUT OUTPUT: packs the asset INPUT into OUTPUT with
// the kind letter and fourth byte of the resource or file NAME.
#include <cstdio>
#include <exception>

#include "tools/fileio.h"
#include "tools/packer.h"

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: vendrak_pack NAME INPUT OUTPUT\n");
        return 2;
    }
    const auto kind = tools::KindOf(argv[1]);
    if (!kind) {
        std::fprintf(stderr, "vendrak_pack: %s is no resource or file kind the game reads\n", argv[1]);
        return 1;
    }
    try {
        tools::WriteBytes(argv[3], tools::PackData(tools::ReadBytes(argv[2]), *kind));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "vendrak_pack: %s: %s\n", argv[2], e.what());
        return 1;
    }
    return 0;
}
