#pragma once

#include "base/Win32.h"

// Whether the calling thread's effective token holds a well-known SID that needs no domain. The result tells
// only whether the question could be answered; `error` may be null.
bool CheckWellKnownSidMembership(bool* isMember, WELL_KNOWN_SID_TYPE type, DWORD* error);
