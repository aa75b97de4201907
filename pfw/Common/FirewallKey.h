// The key under HKEY_LOCAL_MACHINE whose values the library shares with the firewall service.
#pragma once

#include "base/Win32.h"

inline constexpr char kFirewallKeyA[] = "SOFTWARE\\Corvane\\KLD\\PFW";
inline constexpr wchar_t kFirewallKeyW[] = L"SOFTWARE\\Corvane\\KLD\\PFW";

// Bits of the value Status.
constexpr DWORD kStatusServiceReady = 0x1;
constexpr DWORD kStatusFirewallOn = 0x2;

// Bits of the value Protection.
constexpr DWORD kProtectionAgainstStop = 0x1;
constexpr DWORD kProtectionRecover = 0x2;
