// vendrak_embed OUTPUT TYPE NAME FILE [TYPE NAME FILE ...]: writes the C++
// source of the compiled-in resource table, each FILE's bytes under its TYPE
// and NAME, in the order given. The output depends on nothing but the arguments and the
// files, so the same assets always make the same source.
#include <cctype>
#include <cstdio>
#include <exception>
#include <string>
#include <string_view>

#include "tools/fileio.h"

namespace {

bool PlainName(std::string_view name) {
    if (name.empty()) return false;
    for (char c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
    return true;
}

// The bytes as string literals of \xNN escapes, 32 bytes a line. Literals
// compile far faster than brace lists of the same size.
void AppendLiteral(std::string& out, const std::vector<std::uint8_t>& bytes) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (i % 32 == 0) out += i == 0 ? "    \"" : "\"\n    \"";
        out += "\\x";
        out += kHex[bytes[i] >> 4];
        out += kHex[bytes[i] & 15];
    }
    out += bytes.empty() ? "    \"\"" : "\"";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2 || (argc - 2) % 3 != 0) {
        std::fprintf(stderr, "usage: vendrak_embed OUTPUT [TYPE NAME FILE ...]\n");
        return 2;
    }
    std::string out =
        "// Made by vendrak_embed from the packed assets; rebuilt with them.\n"
        "#include \"platform/resources.h\"\n\n"
        "namespace {\n\n";
    std::string table;
    try {
        for (int i = 2; i < argc; i += 3) {
            const std::string type = argv[i];
            const std::string name = argv[i + 1];
            if (!PlainName(type) || !PlainName(name)) {
                std::fprintf(stderr, "vendrak_embed: bad resource \"%s %s\"\n", argv[i], argv[i + 1]);
                return 1;
            }
            const std::string id = "kResource" + std::to_string((i - 2) / 3);
            out += "// " + type + " " + name + "\nconstexpr char " + id + "[] =\n";
            AppendLiteral(out, tools::ReadBytes(argv[i + 2]));
            out += ";\n\n";
            table += "    {\"" + type + "\", \"" + name + "\", " + id + ", sizeof " + id + " - 1},\n";
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "vendrak_embed: %s\n", e.what());
        return 1;
    }
    // An empty table can't be an array: it becomes an empty span.
    if (!table.empty()) out += "constexpr platform::EmbeddedResource kTable[] = {\n" + table + "};\n\n";
    out += "}  // namespace\n\n"
           "std::span<const platform::EmbeddedResource> platform::EmbeddedResources() {\n";
    out += table.empty() ? "    return {};\n}\n" : "    return kTable;\n}\n";
    try {
        tools::WriteBytes(argv[1], out);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "vendrak_embed: %s\n", e.what());
        return 1;
    }
    return 0;
}
