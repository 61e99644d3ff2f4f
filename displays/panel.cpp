#include "displays/panel.h"

core::FixedArray<std::int32_t, 0, 17> ButtonX;

void InitPanelIcons() {}  // will fill the icons' barrel points
void DrawBottomPanel() {}  // will draw the command buttons and statistics icons
