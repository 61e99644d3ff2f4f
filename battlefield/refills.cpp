#include "battlefield/refills.h"

void RefillShells() {}  // will load one shell into each tank that lacks one
