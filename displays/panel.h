// The bottom panel: command buttons and statistics icons.
#pragma once

#include <cstdint>

#include "core/bounded.h"

// x of each command button and statistics slot.
extern core::FixedArray<std::int32_t, 0, 17> ButtonX;

// Fills the barrel points of the two panel tank icons (once).
void InitPanelIcons();
// Draws the bottom panel into the back buffer.
void DrawBottomPanel();
