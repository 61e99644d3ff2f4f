// The network poll that carries a network game, and its messages.
#pragma once

#include <cstdint>

// 0 none; 1 the terrain is complete and the game must start; −1 started,
// its clocks not yet reset.
extern std::int32_t NetStartRequest;
// The highest sequence number received from the peer.
extern std::int32_t HighestSeq;
// This side's handshake datagram has been built.
extern std::int32_t OwnHandshakeBuilt;

// Called on every pass of the main loop while a network game is set up.
void PollNetwork();
// Sends the end message with the given code to the peer (99: quit).
void SendEndMessage(int code);
// Creates the send and receive buffers with their magic numbers (once).
void InitNetworkBuffers();
