// The firewall's helper class in the Network Diagnostics Framework. Each function is the whole of one
// export, its checks and log lines included, and logs in its caller's name.
#pragma once

#include "ZkPfwTypes.h"
#include "log/Log.h"

PfwStatus InstallDiagnosticsHelper(const wchar_t* exePath, LogSite site = LogSite::Here());
PfwStatus UninstallDiagnosticsHelper(const wchar_t* exePath, LogSite site = LogSite::Here());
PfwStatus SetDiagnosticsText(int kind, const wchar_t* text, LogSite site = LogSite::Here());
