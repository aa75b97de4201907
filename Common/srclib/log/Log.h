// How the library's code writes to the debug log:
//
//     LogError("PreCheck error (%d)", status);
//     LogNotice(L"PFW depends on %s", names);       a wide format takes the wide writer
//     LogError({"PreCheck error (%d)", site}, status);       in the name of another source line
//
// Formats follow Microsoft's rules: %s has the width of the format, %S the other one, and a size_t
// is %Iu (the system's runtime has no %zu). A call never throws and keeps the thread's last error; one that
// the log rejects formats and allocates nothing.
#pragma once

#include <cstdint>
#include <type_traits>

enum class DebugLogLevel : std::uint32_t {
    Trace = 0x1,
    Notice = 0x10,
    Error = 0x100,
};

// The source file and line that a log line names. As a default argument, Here() is the caller's.
struct LogSite {
    static constexpr LogSite Here(const char* file = __builtin_FILE(), std::uint32_t line = __builtin_LINE())
    {
        return {file, line};
    }

    const char* file;
    std::uint32_t line;
};

struct LogFormat {
    constexpr LogFormat(const char* text, LogSite where = LogSite::Here()) : narrow(text), site(where) {}
    constexpr LogFormat(const wchar_t* text, LogSite where = LogSite::Here()) : wide(text), site(where) {}

    const char* narrow = nullptr;
    const wchar_t* wide = nullptr;
    LogSite site;
};

namespace ZkCommon {
void WriteLog(DebugLogLevel level, const LogFormat* format, ...) noexcept;
}

template <typename T>
concept LogArgument = std::is_scalar_v<T>;

void Log(DebugLogLevel level, LogFormat format, LogArgument auto... arguments) noexcept
{
    ZkCommon::WriteLog(level, &format, arguments...);
}

void LogTrace(LogFormat format, LogArgument auto... arguments) noexcept
{
    Log(DebugLogLevel::Trace, format, arguments...);
}

void LogNotice(LogFormat format, LogArgument auto... arguments) noexcept
{
    Log(DebugLogLevel::Notice, format, arguments...);
}

void LogError(LogFormat format, LogArgument auto... arguments) noexcept
{
    Log(DebugLogLevel::Error, format, arguments...);
}
