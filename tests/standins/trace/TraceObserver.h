/* The stand-in trace library writes no file. It passes each call to the observer in its process; without
   one it succeeds and drops the lines. */
#pragma once

#include <stdint.h>
#include <wchar.h>

#define STANDIN_TRACE_HANDLE UINT64_C(0x1122334455667788)

typedef struct TraceObserver {
    void* context;
    int32_t (*initialize)(void* context, uint64_t* handle, const void* settings);
    void (*uninitialize)(void* context, uint64_t handle);
    int32_t (*trace)(void* context, uint64_t handle, const void* localTime, const wchar_t* line);
} TraceObserver;

/* The export "StandInObserve". Null removes the observer, after the calls that it is serving. Returns 0 if
   there is another observer already. */
typedef int StandInObserveFunction(const TraceObserver* observer);
