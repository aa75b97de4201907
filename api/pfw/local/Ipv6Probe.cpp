#include "local/Ipv6Probe.h"

#include "base/Win32.h"

#include <algorithm>
#include <memory>
#include <new>

namespace {

bool FindIpv6TcpProvider() noexcept
{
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

} // namespace

bool IsIpv6TcpProviderInstalled()
{
    WSADATA data;
    if (WSAStartup(MAKEWORD(2, 2), &data) != 0)
        return false;
    const bool found = FindIpv6TcpProvider();
    WSACleanup();
    return found;
}
