#pragma once

#include "base/Owner.h"
#include "wire/PfwMessage.h"

#include <atomic>

// One TCP connection to the service. It is shared by pointer: a closed socket's value is soon reused, so
// the last user closes it, not the first to see it fail. Any thread may Break it, which ends every wait on
// it. One thread at a time sends, and one receives. After a failure WSAGetLastError tells why.
class PfwSocket {
public:
    bool Create();

    // `cancel` is an optional event that ends the wait early.
    bool Connect(std::uint16_t port, HANDLE cancel, DWORD timeout);

    // Sends all of `message` at once. A failure breaks the connection, since the service may have a part.
    bool Send(PfwConstBytes message, HANDLE cancel, DWORD timeout);

    // Fills all of `out`.
    bool Receive(PfwBytes out);

    void Break();
    bool IsBroken() const { return m_broken; }

    SOCKET Get() const { return m_socket.Get(); }
    std::size_t LongestSent() const { return m_longestSent; }

    // Kept by Connect for the sender, who needs it for every message; 0 before.
    std::uint16_t localPort = 0;

private:
    // The number of bytes that came, or 0 at the end of the stream.
    std::size_t ReceiveSome(PfwBytes room);

    // Completes an operation that has just been started, or refused, on `io`.
    bool Finish(bool done, OVERLAPPED& io, DWORD& transferred, HANDLE cancel, DWORD timeout);

    ZkCommon::UniqueHandle m_sentEvent;
    ZkCommon::UniqueHandle m_receivedEvent;
    ZkCommon::UniqueHandle m_brokenEvent;
    ZkCommon::Owner<SOCKET, closesocket, -1> m_socket;
    std::atomic<bool> m_broken = false;
    std::atomic<std::size_t> m_longestSent = 0;

    // Lets one system call fetch a header together with what follows it.
    std::array<std::byte, 4096> m_inbox;
    PfwBytes m_unread;
};
