#pragma once

#include "base/Owner.h"

#include <process.h>

namespace ZkCommon {

using ThreadProcedure = unsigned(__stdcall*)(void*);

// Starts a thread that may use the C runtime. The handle is empty when the thread could not be started;
// dropping it leaves the thread running.
inline UniqueHandle StartThread(ThreadProcedure procedure, void* argument)
{
    return UniqueHandle(
        reinterpret_cast<HANDLE>(_beginthreadex(nullptr, 0, procedure, argument, 0, nullptr)));
}

} // namespace ZkCommon
