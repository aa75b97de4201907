#include "local/Ipv6Probe.h"

#include "connection/WinsockStart.h"

#include <algorithm>
#include <memory>
#include <new>

bool IsIpv6TcpProviderInstalled()
{
    const WinsockStart winsock;
    if (winsock.Error() != 0)
        return false;

    int tcpOnly[] = {IPPROTO_TCP, 0};
    DWORD bytes = 0;
    if (WSAEnumProtocolsA(tcpOnly, nullptr, &bytes) == SOCKET_ERROR && WSAGetLastError() != WSAENOBUFS)
        return false;

    const std::size_t capacity = (bytes + sizeof(WSAPROTOCOL_INFOA) - 1) / sizeof(WSAPROTOCOL_INFOA);
    const std::unique_ptr<WSAPROTOCOL_INFOA[]> providers(new (std::nothrow) WSAPROTOCOL_INFOA[capacity]);
    if (!providers)
        return false;
    const int count = WSAEnumProtocolsA(tcpOnly, providers.get(), &bytes);
    return count != SOCKET_ERROR &&
           std::any_of(providers.get(), providers.get() + count,
                       [](const WSAPROTOCOL_INFOA& provider) { return provider.iAddressFamily == AF_INET6; });
}
