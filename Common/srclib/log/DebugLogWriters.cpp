#include "log/DebugLog.h"

#include "log/LogLine.h"
#include "text/CodePage.h"
#include "text/ZkComn_String.h"

namespace ZkCommon {

using Synchronize::SingleLock;

bool DebugLog::Trace(const char* file, std::uint32_t line, DebugLogLevel level, const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    const bool result = TraceV(level, {format, {file, line}}, arguments);
    va_end(arguments);
    return result;
}

bool DebugLog::TraceW(const wchar_t* file, std::uint32_t line, DebugLogLevel level, const wchar_t* format,
                      ...)
{
    va_list arguments;
    va_start(arguments, format);
    const bool result = IfAccepted(
        level, [&] { return WriteLine(file, line, level, LogLine::FormatText(format, arguments)); });
    va_end(arguments);
    return result;
}

bool DebugLog::TraceV(DebugLogLevel level, const LogFormat& format, va_list arguments)
{
    return IfAccepted(level, [&] {
        const std::wstring message = format.wide ? LogLine::FormatText(format.wide, arguments)
                                                 : ToWide(LogLine::FormatText(format.narrow, arguments));
        return WriteLine(format.site.file, format.site.line, level, message);
    });
}

bool DebugLog::TraceString(const char* file, std::uint32_t line, DebugLogLevel level, std::string_view text)
{
    return IfAccepted(level, [&] { return WriteLine(file, line, level, ToWide(text)); });
}

bool DebugLog::TraceStringW(const wchar_t* file, std::uint32_t line, DebugLogLevel level,
                            std::wstring_view text)
{
    return IfAccepted(level, [&] { return WriteLine(file, line, level, text); });
}

bool DebugLog::TraceLocked(const char* file, std::uint32_t line, DebugLogLevel level, const char* format, ...)
{
    SingleLock lock(m_outputLock);
    va_list arguments;
    va_start(arguments, format);
    const bool result = IfAccepted(level, [&] {
        std::string message;
        if (!String::FormatWhole(message, format, arguments))
            message = LogLine::kFormatError;
        return WriteLine(file, line, level, ToWide(message));
    });
    va_end(arguments);
    return result;
}

bool DebugLog::WriteLine(const char* file, std::uint32_t line, DebugLogLevel level, std::wstring_view message,
                         std::wstring_view appendix)
{
    return WriteLine(ToWide(file ? file : "").c_str(), line, level, message, appendix);
}

bool DebugLog::WriteLine(const wchar_t* file, std::uint32_t line, DebugLogLevel level,
                         std::wstring_view message, std::wstring_view appendix)
{
    SYSTEMTIME now;
    GetLocalTime(&now);
    std::wstring text = LogLine::BuildLine(now, GetModuleName(), file ? file : L"", line, level, message);
    text += appendix;

    SingleLock lock(m_outputLock);
    // The log may have been stopped since it accepted the call.
    return m_traceHandle != 0 && m_traceLibrary.ZkDbgTrace(m_traceHandle, &now, text.c_str()) == 0;
}

} // namespace ZkCommon
