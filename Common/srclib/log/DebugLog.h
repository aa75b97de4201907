#pragma once

#include "base/Synchronize.h"
#include "log/Log.h"
#include "log/LogSwitch.h"
#include "log/ZkDbg.h"

#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace ZkCommon {

// Turns each accepted call into one line for the trace library. The library's own code writes through
// log/Log.h.
//
// Any thread may call anything. The output lock admits one thread at a time to the trace library, and is
// taken before the state lock, never after it.
class DebugLog {
public:
    // In the service session this switches logging off for all processes, which share the switches there.
    DebugLog();
    virtual ~DebugLog() = default;

    // The writers never throw. They return true when the line was written, or the log is started but off.
    bool Trace(const char* file, std::uint32_t line, DebugLogLevel level, const char* format, ...);
    bool TraceW(const wchar_t* file, std::uint32_t line, DebugLogLevel level, const wchar_t* format, ...);
    bool TraceV(DebugLogLevel level, const LogFormat& format, va_list arguments);
    bool TraceString(const char* file, std::uint32_t line, DebugLogLevel level, std::string_view text);
    bool TraceStringW(const wchar_t* file, std::uint32_t line, DebugLogLevel level, std::wstring_view text);

    // Holds the output lock throughout, and takes a message of any length.
    bool TraceLocked(const char* file, std::uint32_t line, DebugLogLevel level, const char* format, ...);

    bool IsInitialized() const;
    bool IsNotInitialized() const { return !IsInitialized(); }
    void SetInitialized(bool initialized);

    bool IsEnabled() const;
    bool IsLevelEnabled(DebugLogLevel level) const;
    std::uint32_t GetLevel() const;
    void SetSwitches(std::uint8_t enable, std::uint32_t levelMask);

    void IncrementUsers();
    // Returns the count that is left; it never goes below 0.
    std::uint32_t DecrementUsers();

    std::string GetModuleName() const;
    void SetModuleName(const std::string& name);
    void SetModuleName(const char* name) { SetModuleName(std::string(name ? name : "")); }

private:
    // Runs `write` only for a call that the log accepts, so that a rejected one costs next to nothing.
    template <typename Write>
    bool IfAccepted(DebugLogLevel level, Write write)
    {
        if (IsNotInitialized())
            return false;
        if (!IsEnabled())
            return true;
        if (!IsLevelEnabled(level))
            return false;
        try {
            return write();
        } catch (...) {
            return false;
        }
    }

    // `appendix` follows the line's end, in the same call of the trace library.
    bool WriteLine(const char* file, std::uint32_t line, DebugLogLevel level, std::wstring_view message,
                   std::wstring_view appendix = {});
    bool WriteLine(const wchar_t* file, std::uint32_t line, DebugLogLevel level, std::wstring_view message,
                   std::wstring_view appendix = {});

    mutable Synchronize::CriticalSection m_stateLock;
    bool m_initialized = false;
    std::string m_moduleName;

    Library::ZkDbg m_traceLibrary;
    Library::ZkDbg::Handle m_traceHandle = 0;
    Synchronize::CriticalSection m_outputLock;

    LogSwitch<std::uint8_t> m_enable;
    LogSwitch<std::uint32_t> m_levelMask;
    LogSwitch<std::uint32_t> m_users;
};

} // namespace ZkCommon

// Constructed before every other process-wide object and destroyed after them.
extern ZkCommon::DebugLog& g_DebugLog;
