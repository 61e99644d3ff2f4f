// The title texts lit in the sky.
#pragma once

// Task of TitleTimer: chooses and prepares the next title.
void PrepareTitleText();
