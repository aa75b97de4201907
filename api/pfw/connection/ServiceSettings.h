// What the firewall key says about reaching the service.
#pragma once

#include "base/Win32.h"

#include <cstdint>

// The lengths of a connection's waits, in milliseconds.
struct PfwIpcTiming {
    DWORD pause = 200; // between two looks at the registry, and between two failed reconnections
    DWORD minimumTimeout = 240000;
    DWORD closeGrace = 2000; // for the reply to the close request, when the service still owes another
};

// Sleeps for what is left of the pause when `past` milliseconds of it have gone. False, and at once, when the
// optional `quit` is signalled or cannot be waited for.
bool Pause(const PfwIpcTiming& timing, HANDLE quit, DWORD past = 0);

// Both give up after 50 pauses.
bool WaitForServiceReady(const PfwIpcTiming& timing);
std::uint16_t WaitForIpcPort(const PfwIpcTiming& timing, HANDLE quit);

DWORD ReadIpcTimeout(const PfwIpcTiming& timing);
