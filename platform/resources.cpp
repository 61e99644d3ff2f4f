/*
 * Searches the embedded table linearly and returns a copy the caller owns.
 */
#include "platform/resources.h"

#include "core/textutil.h"

namespace platform {

std::vector<std::uint8_t> LoadResource(std::string_view type, std::string_view name) {
    for (const EmbeddedResource& r : EmbeddedResources()) {
        // The first entry matching both wins, so a later duplicate is never reached.
        if (!core::EqualsIgnoringCase(r.Type, type) || !core::EqualsIgnoringCase(r.Name, name))
            continue;
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(r.Bytes);
        return {bytes, bytes + r.Size};
    }
    return {};
}

}  // namespace platform
