// Compiled-in resources: the packed assets that the build embeds into the
// program, fetched whole by type and name.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace platform {

// The bytes of the resource `name` of type `type`: "CUSTOM" resources are
// packed in the compressed format, "PICTURE" resources are BMP files. Both
// are compared ignoring case. Empty when there is no
// such resource, and the caller falls back to what it has.
std::vector<std::uint8_t> LoadResource(std::string_view type, std::string_view name);

// One entry of the table that the build generates from the assets.
struct EmbeddedResource {
    const char* Type;  // "CUSTOM": packed assets; "PICTURE": pictures as BMP files
    const char* Name;
    const char* Bytes;
    std::size_t Size;
};
// The generated table, in the order the build lists the resources.
std::span<const EmbeddedResource> EmbeddedResources();

}  // namespace platform
