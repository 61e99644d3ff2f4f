// Guarded steps: the main loop and the window's handlers run each step so
// that a failing one is abandoned and the next one runs, with nothing shown.
#pragma once

#include <exception>

namespace core {

template <typename F>
void Guarded(F&& step) noexcept {
    try {
        step();
    } catch (const std::exception&) {
        // Abandoned: the game goes on with what it has.
    }
}

}  // namespace core
