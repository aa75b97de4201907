#include "TraceObserver.h"

#include <windows.h>

static SRWLOCK g_lock = SRWLOCK_INIT;
static const TraceObserver* g_observer;

__declspec(dllexport) int StandInObserve(const TraceObserver* observer)
{
    AcquireSRWLockExclusive(&g_lock);
    const int accepted = !observer || !g_observer;
    if (accepted)
        g_observer = observer;
    ReleaseSRWLockExclusive(&g_lock);
    return accepted;
}

__declspec(dllexport) int32_t ZkDbgInitialize(uint64_t* handle, const void* settings)
{
    int32_t status = 0;
    AcquireSRWLockShared(&g_lock);
    if (g_observer)
        status = g_observer->initialize(g_observer->context, handle, settings);
    else
        *handle = STANDIN_TRACE_HANDLE;
    ReleaseSRWLockShared(&g_lock);
    return status;
}

__declspec(dllexport) void ZkDbgUninitialize(uint64_t handle)
{
    AcquireSRWLockShared(&g_lock);
    if (g_observer)
        g_observer->uninitialize(g_observer->context, handle);
    ReleaseSRWLockShared(&g_lock);
}

__declspec(dllexport) int32_t ZkDbgTrace(uint64_t handle, const void* localTime, const wchar_t* line)
{
    AcquireSRWLockShared(&g_lock);
    const int32_t status = g_observer ? g_observer->trace(g_observer->context, handle, localTime, line) : 0;
    ReleaseSRWLockShared(&g_lock);

    /* As the file functions of a real one would. */
    SetLastError(ERROR_ALREADY_EXISTS);
    return status;
}
