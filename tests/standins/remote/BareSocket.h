#pragma once

#include "base/Owner.h"
#include "standins/service/Bytes.h"

namespace Remote {

// The least that a message over loopback can cost: blocking sockets, one send each way and no protocol but
// two sizes. Failures throw.
class BareSocket {
public:
    static BareSocket Listen();
    static BareSocket Connect(uint16_t port);

    uint16_t Port() const;
    BareSocket Accept() const;

    // Sends `requestSize` bytes and waits for `replySize` bytes, which may be none.
    void Exchange(uint32_t requestSize, uint32_t replySize);

    // The other end of Exchange, until the connection ends.
    void Echo();

private:
    explicit BareSocket(SOCKET socket);

    void Send(size_t size);
    bool FillTo(size_t size);
    void Consume(size_t size);

    ZkCommon::Owner<SOCKET, closesocket, -1> m_socket;
    StandIn::Bytes m_outbox{4096};
    StandIn::Bytes m_inbox{4096};
    size_t m_filled = 0;
};

} // namespace Remote
