#include "network/netstate.h"

NetworkState Net;

void CloseNetwork() {}  // will close both sockets and reset the record
void StopSockets() {}   // will release the socket layer
