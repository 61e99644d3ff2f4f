#include "titles/fonts.h"

void LoadFontTable() {}  // will read the built-in font list and match installed faces
