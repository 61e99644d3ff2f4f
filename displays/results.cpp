#include "displays/results.h"

void RecordAndPublishResult() {}  // will record the result and open the ranking page
