// How the service shows itself to the machine: the firewall key and the named objects.
#pragma once

#include "standins/service/Platform.h"

#include <string>

namespace StandIn {

// The service counts as running for as long as the returned mutex exists.
Handle CreateRunningMark();
bool RunningMarkExists();

// Port 0 and "not ready" withdraw the value, and create no key for that.
void WritePort(uint16_t port);
void WriteReady(bool ready);

void PulseStartSignal();

bool HasInstallPath();

// An empty folder deletes the value.
void WriteInstallPath(const std::wstring& folder);

} // namespace StandIn
