// Whether the firewall service is there. Other processes install, start and stop it at any time, so every
// call asks the system afresh.
#pragma once

#include "ZkPfwTypes.h"
#include "base/Win32.h"

#include <string>

// The installation folder with a trailing backslash; empty when the service is not installed.
void GetInstallPath(std::wstring& folder);
void GetInstallPathA(std::string& folder);

// PFW_OK when there is an installation folder, else PFW_ERR_NOT_INSTALLED.
PfwStatus IsServiceInstalled();

// PFW_OK when the mutex that the service owns while it runs can be opened, else PFW_ERR_NOT_RUNNING.
PfwStatus IsPfwServiceRunning();

// The kProtection bits of FirewallKey.h, and others that the service defines.
DWORD GetProtectionFlags();
