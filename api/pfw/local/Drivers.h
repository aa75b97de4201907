// The ways to the firewall's drivers that do not lead through the service. Each logs in its caller's name.
#pragma once

#include "ZkPfwTypes.h"
#include "log/Log.h"

// Through the driver-API library, which is loaded for the one call. `hooked` is written on success only.
PfwStatus ReadDriverIpv6Hook(PfwBool& hooked, LogSite site = LogSite::Here());
PfwStatus SetDriverDebugLevel(PfwDword level, LogSite site = LogSite::Here());

// Stores the switch in the registry parameters of every driver of the installed family.
PfwStatus WriteDriverIpv6Hook(PfwBool enable, LogSite site = LogSite::Here());
