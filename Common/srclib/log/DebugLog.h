#pragma once

#include "base/Synchronize.h"
#include "log/DebugLogSettings.h"
#include "log/InvalidParameterGuard.h"
#include "log/Log.h"
#include "log/LogSwitch.h"
#include "log/ZkDbg.h"
#include "storage/Storage.h"

#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <optional>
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

    // Sets the switches from the settings, then loads and starts the trace library: from the INI file's
    // folder, or from the host's for settings in the registry. A second start only reads the settings again
    // and counts one more user.
    bool Initialize(const std::string& moduleName, const Storage::Key& settingsKey);

    // False when the log was not started. The last user's stop also clears the switches.
    bool Uninitialize();

    // Fills a zeroed record and sets the switches. False only for a kind of Key that names no store.
    bool ReadConfig(const Storage::Key& settingsKey, DebugLogSettings& settings);

    // Sets the switches and, if it can, writes them into this session's section of an INI file.
    void SaveSwitches(std::uint8_t enable, std::uint32_t levelMask, const std::string& path);

    // The writers never throw. They return true when the line was written, or the log is started but off.
    bool Trace(const char* file, std::uint32_t line, DebugLogLevel level, const char* format, ...);
    bool TraceW(const wchar_t* file, std::uint32_t line, DebugLogLevel level, const wchar_t* format, ...);
    bool TraceV(DebugLogLevel level, const LogFormat& format, va_list arguments);
    bool TraceString(const char* file, std::uint32_t line, DebugLogLevel level, std::string_view text);
    bool TraceStringW(const wchar_t* file, std::uint32_t line, DebugLogLevel level, std::wstring_view text);

    // Holds the output lock throughout, and takes a message of any length.
    bool TraceLocked(const char* file, std::uint32_t line, DebugLogLevel level, const char* format, ...);

    // One line, followed by the hex dump of the block's first kMaxDumpSize bytes.
    static constexpr std::size_t kMaxDumpSize = 1800;
    bool DumpMemory(const char* file, std::uint32_t line, DebugLogLevel level, const void* data,
                    std::size_t size);
    bool DumpMemoryNarrow(const char* file, std::uint32_t line, DebugLogLevel level, const void* data,
                          std::size_t size)
    {
        return DumpMemory(file, line, level, data, size);
    }

    // Both append rows of bytes and their printable characters; the last row is never a full one.
    static bool AppendHexDump(std::string& out, const void* data, std::size_t size);
    static bool HexDump(std::string& out, const void* data, std::size_t size, std::size_t bytesPerRow);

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
    static bool InServiceSession();
    bool StartTraceLibrary(std::string folder, const DebugLogSettings& settings);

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
    Library::ZkDbg::Handle m_traceHandle = 0; // 0 unless the trace library is started
    std::optional<InvalidParameterGuard> m_invalidParameterGuard;
    Synchronize::CriticalSection m_outputLock;

    LogSwitch<std::uint8_t> m_enable;
    LogSwitch<std::uint32_t> m_levelMask;
    LogSwitch<std::uint32_t> m_users;
};

// Start and stop of g_DebugLog.
bool InitializeDebugLog(const std::string& moduleName, const Storage::Key& settingsKey);
bool UninitializeDebugLog();

} // namespace ZkCommon

// Constructed before every other process-wide object and destroyed after them.
extern ZkCommon::DebugLog& g_DebugLog;
