#pragma once

#include "base/Win32.h"

namespace ZkCommon::System {

// Waits for the handle while it dispatches the calling thread's messages, and gives the wait's result.
// The time-out starts anew after each message.
DWORD WaitWithMessagePump(HANDLE handle, DWORD timeoutMs);

} // namespace ZkCommon::System
