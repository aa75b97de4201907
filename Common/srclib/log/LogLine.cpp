#include "log/LogLine.h"

#include "system/Session.h"
#include "text/BoundedFormat.h"
#include "text/CodePage.h"

#include <shlwapi.h>

namespace ZkCommon::LogLine {

namespace {

constexpr std::size_t kBufferSizes[] = {256, 1024, 4096};

std::wstring FormatW(const wchar_t* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    std::wstring text = FormatText(format, arguments);
    va_end(arguments);
    return text;
}

} // namespace

const char* GetLevelTag(DebugLogLevel level)
{
    switch (level) {
    case DebugLogLevel::Trace:
        return ".w.";
    case DebugLogLevel::Notice:
        return "@@@";
    case DebugLogLevel::Error:
        return "!!!";
    default:
        return "???";
    }
}

template <typename Char>
std::basic_string<Char> FormatText(const Char* format, va_list arguments)
{
    std::basic_string<Char> text;
    for (const std::size_t size : kBufferSizes) {
        const FormatResult result = BoundedFormat(text, size, format, arguments);
        if (result == FormatResult::Failed)
            text.assign(kFormatError.begin(), kFormatError.end());
        if (result != FormatResult::BufferTooSmall)
            break;
    }
    return text;
}

template std::string FormatText(const char*, va_list);
template std::wstring FormatText(const wchar_t*, va_list);

std::wstring BuildLine(const SYSTEMTIME& localTime, const std::string& moduleName, const wchar_t* sourcePath,
                       std::uint32_t sourceLine, DebugLogLevel level, std::wstring_view message)
{
    std::wstring line =
        FormatW(L"%02d/%02d/%04d %02d:%02d:%02d.%03d", localTime.wDay, localTime.wMonth, localTime.wYear,
                localTime.wHour, localTime.wMinute, localTime.wSecond, localTime.wMilliseconds);
    line += FormatW(L" %04x:%04x %3s <%s> ", System::GetCurrentProcessId(), GetCurrentThreadId(),
                    ToWide(GetLevelTag(level)).c_str(), ToWide(moduleName).c_str());
    line += message;
    line += FormatW(L" - %s(%lu)\r\n", PathFindFileNameW(sourcePath), sourceLine);
    return line;
}

} // namespace ZkCommon::LogLine
