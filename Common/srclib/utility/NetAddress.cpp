#include "utility/NetAddress.h"

#include "base/Owner.h"
#include "utility/CopyWhole.h"
#include "utility/TextUtil.h"

#include <ws2tcpip.h>

#include <cstring>

using ZkCommon::CopyWhole;

namespace {

constexpr char kIpv6ServiceKey[] = "SYSTEM\\CurrentControlSet\\Services\\Tcpip6";

const sockaddr_in* AsIpv4(const sockaddr* address)
{
    return address && address->sa_family == AF_INET ? reinterpret_cast<const sockaddr_in*>(address) : nullptr;
}

const sockaddr_in6* AsIpv6(const sockaddr* address)
{
    return address && address->sa_family == AF_INET6 ? reinterpret_cast<const sockaddr_in6*>(address)
                                                     : nullptr;
}

bool WriteIpv4(const void* bytes, char* out, std::size_t size)
{
    in_addr address;
    std::memcpy(&address, bytes, sizeof(address));
    const char* text = inet_ntoa(address);
    return text && CopyWhole(out, size, text);
}

bool WriteIpv6(const void* bytes, char* out)
{
    sockaddr_in6 address{};
    address.sin6_family = AF_INET6;
    std::memcpy(&address.sin6_addr, bytes, sizeof(address.sin6_addr));
    const int error = getnameinfo(reinterpret_cast<const sockaddr*>(&address), sizeof(address), out,
                                  kIpv6TextSize, nullptr, 0, NI_NUMERICHOST);
    WSASetLastError(error);
    return error == 0;
}

} // namespace

std::string SockAddrToString(const sockaddr* address)
{
    const std::string port = std::to_string(ntohs(SockAddrGetPort(address)));
    char host[kIpv6TextSize];
    if (const sockaddr_in* v4 = AsIpv4(address))
        return NetAddrToString(AF_INET, &v4->sin_addr, host, sizeof(host)) ? host + (":" + port) : "ERROR";
    if (const sockaddr_in6* v6 = AsIpv6(address))
        return NetAddrToString(AF_INET6, &v6->sin6_addr, host, sizeof(host))
                   ? std::string("[") + host + "]:" + port
                   : "ERROR";
    return "UNKNOWN";
}

USHORT SockAddrGetPort(const sockaddr* address)
{
    if (const sockaddr_in* v4 = AsIpv4(address))
        return v4->sin_port;
    const sockaddr_in6* v6 = AsIpv6(address);
    return v6 ? v6->sin6_port : 0;
}

char* NetAddrToString(int family, const void* address, char* out, std::size_t size)
{
    if (!address || !out)
        return nullptr;
    if (family == AF_INET)
        return size >= kIpv4TextSize && WriteIpv4(address, out, size) ? out : nullptr;
    if (family == AF_INET6)
        return size >= kIpv6TextSize && WriteIpv6(address, out) ? out : nullptr;
    return nullptr;
}

char* Ipv6AddrToHexString(const BYTE* address, char* out, std::size_t size)
{
    constexpr int kGroupSize = 2;
    if (!address || size < kIpv6TextSize)
        return nullptr;
    std::string text = ToHexString(address, kGroupSize);
    for (std::size_t at = kGroupSize; at < sizeof(in6_addr); at += kGroupSize)
        text += ':' + ToHexString(address + at, kGroupSize);
    return CopyWhole(out, size, text) ? out : nullptr;
}

BOOL IsIpv6Installed()
{
    ZkCommon::UniqueKey key;
    return RegOpenKeyExA(HKEY_LOCAL_MACHINE, kIpv6ServiceKey, 0, KEY_READ, key.Put()) == ERROR_SUCCESS;
}
