// The state of network play.
#pragma once

#include <cstdint>

// The fields the rest of the game reads; network play adds the others.
struct NetworkState {
    std::int32_t State = 0;           // 0 none; 2 handshake; 16 connected; see network play
    std::int32_t WinsockStarted = 0;  // the socket layer has been started this run
    std::int32_t UdpSocket = 0;       // the UDP game socket, 0 = none
    std::int32_t FirewallState = 0;   // −1 no firewall to ask; above 0 an exception was added
    // The parameters of a network game, agreed in the handshake; a negative
    // value marks a free parameter and its magnitude is the value.
    std::int32_t NetGameType = 0;
    std::int32_t NetTimeOrTanks = 0;
    std::int32_t NetMyTankCount = 0;
    std::int32_t NetEnemyTankCount = 0;
    std::int32_t NetSpeed = 0;
    std::int32_t NetShellCount = 0;
    std::int32_t NetLandscape = 0;
    std::int32_t NetBorderX = 0;
    std::int32_t PeerFieldWidth = 0;
    std::int32_t NetStartHeight = 0;  // the terrain's start height
    // The figures of the game being played.
    std::int32_t LatencyMs = 0;
    std::int32_t LatencySum = 0;
    std::int32_t LatencySamples = 0;
    float LatencyFactor = 0.0f;
    std::int32_t PeerTime = 0;
    std::int32_t FinalTime = 0;
    std::int32_t PeerPoints = 0;
    std::int32_t FinalState = 0;
    std::int32_t Breakthrough = 0;
    std::int32_t SendStateNow = 0;  // a state update is asked for
    std::int32_t IsLeader = 0;      // 1: this side leads (sends the terrain, decides the end)
};

extern NetworkState Net;

// Closes the sockets and resets the record.
void CloseNetwork();
// Releases the socket layer at shutdown.
void StopSockets();
