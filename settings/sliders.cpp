#include "settings/sliders.h"

void InitSliderTables() {}  // will fill the vertices, rectangles and ranges of the sliders
