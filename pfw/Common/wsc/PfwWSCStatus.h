// The firewall's entry in the Windows Security Center: through its COM interfaces from Vista SP1 on, through
// WMI before. Each call initialises COM for its own length and returns the result of its last COM call.
#pragma once

#include "base/Win32.h"

BOOL IsVistaSp1OrLater();

// Build 16299 or later, by the version of kernel32.dll, which does not depend on the host's manifest.
BOOL IsWin10Rs3OrLater();

// Registers the product that LoadWscProductInfo has read, unless WscComRegistered says that this was done.
// WMI needs no registration.
HRESULT RegisterFirewall();

HRESULT UnRegisterFirewall();
HRESULT UpdateFirewallStatus(BOOL enabled);
