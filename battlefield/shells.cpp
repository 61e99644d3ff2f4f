#include "battlefield/shells.h"

void MoveShells() {}  // will fly, draw and hit-test the shells
