// The title texts lit in the sky.
#pragma once

// Task of TitleTimer: chooses and prepares the next title.
void PrepareTitleText();
// Puts the sky back under the last title and darkens the title's light.
void RestoreTitleBackground();
