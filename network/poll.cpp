#include "network/poll.h"

std::int32_t NetStartRequest = 0;
std::int32_t HighestSeq = 0;
std::int32_t OwnHandshakeBuilt = 0;

void PollNetwork() {}         // will receive, acknowledge and resend datagrams
void SendEndMessage(int) {}   // will send the quit or restart message
void InitNetworkBuffers() {}  // will size the datagram buffers and set their magic Longs
