// g_DebugLog as C-style functions, which give the member's result as 1 or 0.
#pragma once

#include "base/Win32.h"
#include "log/Log.h"

#include <cstddef>
#include <cstdint>

namespace ZkCommon {

BOOL DebugLogInitialize(const char* folder, const char* fileName, const char* moduleName);
BOOL DebugLogUninitialize();

// Unlike the log's own writers, these format the message even when the log then rejects it.
BOOL DebugLogTrace(const char* file, std::uint32_t line, DebugLogLevel level, const char* format, ...);
BOOL DebugLogTraceW(const wchar_t* file, std::uint32_t line, DebugLogLevel level, const wchar_t* format, ...);

BOOL DebugLogDumpMemory(const char* file, std::uint32_t line, DebugLogLevel level, const void* data,
                        std::size_t size);

} // namespace ZkCommon
