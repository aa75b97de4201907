// IPv4 and IPv6 addresses as text. The shortened IPv6 form needs Windows Sockets to be started.
#pragma once

#include "base/Win32.h"

#include <string>

// "10.0.0.1:80" or "[fe80::1]:443"; "UNKNOWN" for another family and "ERROR" when the conversion fails.
std::string SockAddrToString(const sockaddr* address);

// In network byte order; 0 for another family.
USHORT SockAddrGetPort(const sockaddr* address);

// The least `size` that the two functions below accept.
constexpr std::size_t kIpv4TextSize = 22;
constexpr std::size_t kIpv6TextSize = 65;

// Both give `out`, or null on failure. The second writes all eight groups with all four digits.
char* NetAddrToString(int family, const void* address, char* out, std::size_t size);
char* Ipv6AddrToHexString(const BYTE* address, char* out, std::size_t size);

BOOL IsIpv6Installed();
