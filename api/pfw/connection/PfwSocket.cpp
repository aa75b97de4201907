#include "connection/PfwSocket.h"

#include <mswsock.h>

#include <algorithm>

namespace {

bool Fail(int error)
{
    WSASetLastError(error);
    return false;
}

OVERLAPPED OverlappedOn(const ZkCommon::UniqueHandle& event)
{
    OVERLAPPED io{};
    io.hEvent = event.Get();
    return io;
}

WSABUF BufferOf(PfwConstBytes bytes)
{
    return {static_cast<ULONG>(bytes.size()), reinterpret_cast<char*>(const_cast<std::byte*>(bytes.data()))};
}

sockaddr_in Loopback(std::uint16_t port)
{
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(port);
    return address;
}

LPFN_CONNECTEX FindConnectEx(SOCKET socket)
{
    GUID id = WSAID_CONNECTEX;
    LPFN_CONNECTEX connectEx = nullptr;
    DWORD size = 0;
    WSAIoctl(socket, SIO_GET_EXTENSION_FUNCTION_POINTER, &id, sizeof id, &connectEx, sizeof connectEx, &size,
             nullptr, nullptr);
    return connectEx;
}

} // namespace

bool PfwSocket::Create()
{
    for (ZkCommon::UniqueHandle* event : {&m_sentEvent, &m_receivedEvent, &m_brokenEvent}) {
        event->Reset(CreateEventW(nullptr, TRUE, FALSE, nullptr));
        if (!*event)
            return false;
    }
    m_socket.Reset(WSASocketW(AF_INET, SOCK_STREAM, IPPROTO_TCP, nullptr, 0, WSA_FLAG_OVERLAPPED));
    if (!m_socket)
        return false;

    // A child process of the host would otherwise keep the connection open after the host has gone.
    SetHandleInformation(reinterpret_cast<HANDLE>(Get()), HANDLE_FLAG_INHERIT, 0);

    const BOOL on = TRUE;
    return setsockopt(Get(), IPPROTO_TCP, TCP_NODELAY, reinterpret_cast<const char*>(&on), sizeof on) == 0;
}

// ConnectEx, because nothing could end the wait of a plain connect.
bool PfwSocket::Connect(std::uint16_t port, HANDLE cancel, DWORD timeout)
{
    const sockaddr_in local = Loopback(0);
    const sockaddr_in service = Loopback(port);
    const LPFN_CONNECTEX connectEx = FindConnectEx(Get());
    if (!connectEx || bind(Get(), reinterpret_cast<const sockaddr*>(&local), sizeof local) != 0)
        return false;

    OVERLAPPED io = OverlappedOn(m_sentEvent);
    DWORD sent = 0;
    const bool done =
        connectEx(Get(), reinterpret_cast<const sockaddr*>(&service), sizeof service, nullptr, 0, &sent, &io);
    sockaddr_in bound{};
    int size = sizeof bound;
    if (!Finish(done, io, sent, cancel, timeout) ||
        setsockopt(Get(), SOL_SOCKET, SO_UPDATE_CONNECT_CONTEXT, nullptr, 0) != 0 ||
        getsockname(Get(), reinterpret_cast<sockaddr*>(&bound), &size) != 0)
        return false;

    // Where nobody listens, as on the port of a service that has just died, the system may hand out that very
    // port for this end, and the socket is then connected to itself. No listener can share a port with it.
    localPort = ntohs(bound.sin_port);
    return localPort != port || Fail(WSAECONNREFUSED);
}

bool PfwSocket::Send(PfwConstBytes message, HANDLE cancel, DWORD timeout)
{
    if (IsBroken())
        return Fail(WSAENOTCONN);
    m_longestSent = std::max(LongestSent(), message.size());

    OVERLAPPED io = OverlappedOn(m_sentEvent);
    WSABUF buffer = BufferOf(message);
    DWORD sent = 0;
    const bool done = WSASend(Get(), &buffer, 1, &sent, 0, &io, nullptr) == 0;
    const bool finished = Finish(done, io, sent, cancel, timeout);
    if (finished && sent == message.size())
        return true;

    const int error = finished ? WSAECONNABORTED : WSAGetLastError();
    Break();
    return Fail(error);
}

bool PfwSocket::Receive(PfwBytes out)
{
    while (!out.empty()) {
        std::size_t count = 0;
        if (m_unread.empty() && out.size() >= m_inbox.size()) {
            count = ReceiveSome(out);
        } else {
            if (m_unread.empty())
                m_unread = PfwBytes(m_inbox).first(ReceiveSome(m_inbox));
            count = std::min(m_unread.size(), out.size());
            std::copy_n(m_unread.data(), count, out.data());
            m_unread = m_unread.subspan(count);
        }
        if (count == 0)
            return false;
        out = out.subspan(count);
    }
    return true;
}

std::size_t PfwSocket::ReceiveSome(PfwBytes room)
{
    if (IsBroken()) {
        WSASetLastError(WSA_OPERATION_ABORTED);
        return 0;
    }
    OVERLAPPED io = OverlappedOn(m_receivedEvent);
    WSABUF buffer = BufferOf(room);
    DWORD received = 0;
    DWORD flags = 0;
    const bool done = WSARecv(Get(), &buffer, 1, &received, &flags, &io, nullptr) == 0;
    if (!Finish(done, io, received, nullptr, INFINITE))
        return 0;
    if (received == 0)
        WSASetLastError(WSAEDISCON);
    return received;
}

bool PfwSocket::Finish(bool done, OVERLAPPED& io, DWORD& transferred, HANDLE cancel, DWORD timeout)
{
    if (done)
        return true;
    if (WSAGetLastError() != WSA_IO_PENDING)
        return false;

    const HANDLE events[] = {io.hEvent, m_brokenEvent.Get(), cancel};
    const DWORD outcome = WaitForMultipleObjects(cancel ? 3 : 2, events, FALSE, timeout);
    if (outcome != WAIT_OBJECT_0)
        CancelIoEx(reinterpret_cast<HANDLE>(Get()), &io);

    // Also after a cancellation: the system uses `io` and the buffer until the operation has ended.
    DWORD flags = 0;
    if (WSAGetOverlappedResult(Get(), &io, &transferred, TRUE, &flags))
        return true;
    return Fail(outcome == WAIT_TIMEOUT ? WSAETIMEDOUT : WSAGetLastError());
}

void PfwSocket::Break()
{
    if (m_broken.exchange(true))
        return;
    shutdown(Get(), SD_BOTH);
    SetEvent(m_brokenEvent.Get());
}
