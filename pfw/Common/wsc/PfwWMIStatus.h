// The Security Center from Windows XP SP2 to Vista without a service pack, which knows a firewall by an
// instance of the WMI class FirewallProduct.
#pragma once

#include "base/Win32.h"

struct IWbemServices;

// Fills the record of wsc/ProductInfo.h from the firewall key. Without a stored version it takes the
// host's, or "0.0".
void LoadWscProductInfo();

// True before Windows XP SP2, and when the version is unknown.
BOOL IsSecurityCenterWmiAbsent();

// True for version 6.0 with any service pack.
BOOL IsWindowsVista();

// These three need COM initialised on the thread.
HRESULT ConnectSecurityCenterWmi(IWbemServices** services);

// S_FALSE where the Security Center has no WMI side. A null subkey leaves the monitoring alone; the other
// texts, but for the display name, may be null too.
HRESULT DeleteFirewallProduct(const GUID* instanceGuid, const wchar_t* monitoringSubkey);
HRESULT PutFirewallProduct(const GUID* instanceGuid, const wchar_t* company, const wchar_t* version,
                           const wchar_t* displayName, const wchar_t* exePath, SHORT enabled,
                           const wchar_t* monitoringSubkey, bool alertUser);

// Delete and put this firewall's own instance. They initialise COM for the length of the call.
HRESULT UninstallFirewall();
HRESULT WriteFirewallStatus(BOOL enabled);
