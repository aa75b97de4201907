// The authentication block in the header of every client message. It ties the message to the local port of
// its connection and to this machine's name.
#pragma once

#include "connection/PfwSocket.h"

struct MagicExData {
    std::uint32_t tickCount;
    std::uint8_t digest[16];
};

// Builds the block for a message on `socket` into the first kMagicExSize bytes of `buffer`. Only the
// socket's sender may call it. Failures are logged.
bool MagicExApi(std::uint8_t* buffer, std::size_t size, PfwSocket* socket);

bool GetPort(PfwSocket* socket, std::uint16_t& port);

// Fills the digest and leaves the tick count 0.
bool MagicExCollectLocalData(std::uint16_t port, MagicExData& data);

// The same bytes for the same port within one second.
void MagicExFillRandom(std::uint8_t* buffer, std::size_t count, std::uint16_t port);

// Mixes `count` data bytes into an area of twice that size.
void MagicExSpread(std::uint8_t maskByte, std::uint8_t offsetByte, std::uint8_t* area,
                   const std::uint8_t* data, std::size_t count);

// Afterwards `a` has the data's bits that are in the mask and `b` the others.
void MagicExMixByte(std::uint8_t& a, std::uint8_t& b, std::uint8_t data, std::uint8_t mask);
