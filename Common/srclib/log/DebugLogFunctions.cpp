#include "log/DebugLogFunctions.h"

#include "log/DebugLog.h"
#include "log/LogLine.h"

namespace ZkCommon {

namespace {

template <typename Char>
std::optional<std::basic_string<Char>> TryFormat(const Char* format, va_list arguments)
{
    try {
        return LogLine::FormatText(format, arguments);
    } catch (...) {
        return std::nullopt;
    }
}

} // namespace

BOOL DebugLogInitialize(const char* folder, const char* fileName, const char* moduleName)
{
    return InitializeDebugLog(moduleName ? moduleName : "", {Storage::Key::Kind::IniFile, folder, fileName});
}

BOOL DebugLogUninitialize()
{
    return UninitializeDebugLog();
}

BOOL DebugLogTrace(const char* file, std::uint32_t line, DebugLogLevel level, const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    const auto message = TryFormat(format, arguments);
    va_end(arguments);
    return message && g_DebugLog.TraceString(file, line, level, *message);
}

BOOL DebugLogTraceW(const wchar_t* file, std::uint32_t line, DebugLogLevel level, const wchar_t* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    const auto message = TryFormat(format, arguments);
    va_end(arguments);
    return message && g_DebugLog.TraceStringW(file, line, level, *message);
}

BOOL DebugLogDumpMemory(const char* file, std::uint32_t line, DebugLogLevel level, const void* data,
                        std::size_t size)
{
    return g_DebugLog.DumpMemory(file, line, level, data, size);
}

} // namespace ZkCommon
