#pragma once

// Whether Windows Sockets has a TCP provider for IPv6. False also when it cannot be asked.
bool IsIpv6TcpProviderInstalled();
