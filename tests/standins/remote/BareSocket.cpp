#include "standins/remote/BareSocket.h"

#include "standins/service/Platform.h"

#include <bit>

using StandIn::Require;

namespace Remote {
namespace {

constexpr size_t kRequestSizeAt = 0;
constexpr size_t kReplySizeAt = 4;
constexpr size_t kSizesEnd = 8;

sockaddr Loopback(uint16_t port)
{
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(port);
    return std::bit_cast<sockaddr>(address);
}

} // namespace

BareSocket::BareSocket(SOCKET socket) : m_socket(socket)
{
    const BOOL on = TRUE;
    Require(setsockopt(socket, IPPROTO_TCP, TCP_NODELAY, reinterpret_cast<const char*>(&on), sizeof on) == 0,
            "making a socket");
}

BareSocket BareSocket::Listen()
{
    BareSocket listener(socket(AF_INET, SOCK_STREAM, IPPROTO_TCP));
    const sockaddr address = Loopback(0);
    Require(bind(listener.m_socket.Get(), &address, sizeof address) == 0 &&
                listen(listener.m_socket.Get(), SOMAXCONN) == 0,
            "listening");
    return listener;
}

BareSocket BareSocket::Connect(uint16_t port)
{
    BareSocket client(socket(AF_INET, SOCK_STREAM, IPPROTO_TCP));
    const sockaddr address = Loopback(port);
    Require(connect(client.m_socket.Get(), &address, sizeof address) == 0, "connecting");
    return client;
}

uint16_t BareSocket::Port() const
{
    sockaddr address{};
    int size = sizeof address;
    Require(getsockname(m_socket.Get(), &address, &size) == 0, "reading the port");
    return ntohs(std::bit_cast<sockaddr_in>(address).sin_port);
}

BareSocket BareSocket::Accept() const
{
    return BareSocket(accept(m_socket.Get(), nullptr, nullptr));
}

void BareSocket::Exchange(uint32_t requestSize, uint32_t replySize)
{
    m_outbox.U32(kRequestSizeAt, requestSize).U32(kReplySizeAt, replySize);
    Send(requestSize);
    Require(FillTo(replySize), "receiving");
    Consume(replySize);
}

void BareSocket::Echo()
{
    while (FillTo(kSizesEnd) && FillTo(m_inbox.U32At(kRequestSizeAt))) {
        if (const uint32_t replySize = m_inbox.U32At(kReplySizeAt))
            Send(replySize);
        Consume(m_inbox.U32At(kRequestSizeAt));
    }
}

void BareSocket::Send(size_t size)
{
    const int count = static_cast<int>(size);
    Require(size <= m_outbox.Size() &&
                send(m_socket.Get(), reinterpret_cast<const char*>(m_outbox.Data()), count, 0) == count,
            "sending");
}

bool BareSocket::FillTo(size_t size)
{
    while (m_filled < size) {
        const int received = recv(m_socket.Get(), reinterpret_cast<char*>(m_inbox.Data() + m_filled),
                                  static_cast<int>(m_inbox.Size() - m_filled), 0);
        if (received <= 0)
            return false;
        m_filled += received;
    }
    return true;
}

void BareSocket::Consume(size_t size)
{
    m_filled -= size;
    std::memmove(m_inbox.Data(), m_inbox.Data() + size, m_filled);
}

} // namespace Remote
