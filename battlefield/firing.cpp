#include "battlefield/firing.h"

void ComputeFiringSolution(int) {}  // will find the arc to the aim point
void FireShell(int) {}              // will launch a shell from the chosen tank
