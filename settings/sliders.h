// The gradient sliders of the settings dialog.
#pragma once

// Fills the sliders' tables (once, at window set-up).
void InitSliderTables();
