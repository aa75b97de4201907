#include "log/Log.h"

#include "base/ProcessWide.h"
#include "log/DebugLog.h"

#include <cstdarg>
#include <cstdlib>

namespace {

constinit ZkCommon::ProcessWide<ZkCommon::DebugLog> g_debugLogRoom;

void DestroyGlobalDebugLog()
{
    g_debugLogRoom.Destroy();
}

[[gnu::constructor(ZkCommon::kConstructFirst)]] void InitGlobalDebugLog()
{
    g_debugLogRoom.Construct();
    std::atexit(DestroyGlobalDebugLog);
}

} // namespace

constinit ZkCommon::DebugLog& g_DebugLog = g_debugLogRoom.object;

void ZkCommon::WriteLog(DebugLogLevel level, const LogFormat* format, ...) noexcept
{
    const DWORD error = GetLastError();
    va_list arguments;
    va_start(arguments, format);
    g_DebugLog.TraceV(level, *format, arguments);
    va_end(arguments);
    SetLastError(error);
}
