#pragma once

#include "standins/service/Bytes.h"

namespace StandIn {

// Checks the authentication blocks of one connection. Windows Sockets must have been started.
class Authenticator {
public:
    explicit Authenticator(uint16_t clientPort);

    // The tick count is not judged: a request may wait minutes for its turn after it was stamped.
    bool Accepts(const Bytes& message) const;

private:
    Bytes m_digest;
};

} // namespace StandIn
