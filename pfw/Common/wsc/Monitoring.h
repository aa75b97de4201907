// The Security Center's own watch over a firewall, which a product that reports for itself switches off.
#pragma once

#include "base/Win32.h"

// `subkey` is the product's name under the Security Center's monitoring key, which must exist.
HRESULT DisableWscMonitoring(const wchar_t* subkey);
HRESULT DeleteWscMonitoringKey(const wchar_t* subkey);
