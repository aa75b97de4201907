#pragma once

#include "base/Win32.h"

namespace ZkCommon::System {

// Waits for the handle while it dispatches the calling thread's messages, and gives the wait's result.
// The time-out starts anew after each message. A request to quit does not end the wait, and is in the queue
// again afterwards.
DWORD WaitWithMessagePump(HANDLE handle, DWORD timeoutMs);

} // namespace ZkCommon::System
