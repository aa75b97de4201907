// The Windows session of this process. The result tells whether the question could be answered; if not,
// the answer is false and the optional `error` has the Win32 code.
#pragma once

#include "base/Win32.h"

namespace ZkCommon::System {

constexpr DWORD kUnknownSessionId = 0xFFFFFFFF;

inline DWORD GetCurrentProcessId()
{
    return ::GetCurrentProcessId();
}

bool GetCurrentSessionId(DWORD* sessionId, DWORD* error = nullptr);

// The service session is session 0; every other one is interactive.
bool IsServiceSession(bool* isService, DWORD* error = nullptr);
bool IsInteractiveSession(bool* isInteractive, DWORD* error = nullptr);

// Always succeeds, with the answer false.
bool IsSessionStub(bool* answer, DWORD* error = nullptr);

} // namespace ZkCommon::System
