#include "titles/titletext.h"

void PrepareTitleText() {}  // will choose a quotation or name and lay it out
void RestoreTitleBackground() {}  // will copy the saved sky back under the title
