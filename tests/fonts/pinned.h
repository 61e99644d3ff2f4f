// Pins the font configuration of a test program to tests/fonts/fonts.conf
// before anything starts Qt, so that the fonts a test finds are the
// machine's installed ones, whatever the user's own configuration says.
#pragma once

#include <cstdlib>
#include <filesystem>

namespace testfonts {

inline const bool ConfigurationPinned = [] {
    const std::filesystem::path conf = std::filesystem::path(__FILE__).parent_path() / "fonts.conf";
    return setenv("FONTCONFIG_FILE", conf.c_str(), 1) == 0;
}();

}  // namespace testfonts
