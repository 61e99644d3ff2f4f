#include "titles/titletext.h"

void PrepareTitleText() {}  // will choose a quotation or name and lay it out
