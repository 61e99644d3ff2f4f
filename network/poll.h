// The network poll that carries a network game, and its messages.
#pragma once

#include <cstdint>

// 0 none; 1 the terrain is complete and the game must start; −1 started,
// its clocks not yet reset.
extern std::int32_t NetStartRequest;

// Called on every pass of the main loop while a network game is set up.
void PollNetwork();
// Sends the end message with the given code to the peer (99: quit).
void SendEndMessage(int code);
// Creates the send and receive buffers with their magic numbers (once).
void InitNetworkBuffers();
