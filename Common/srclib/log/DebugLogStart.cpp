#include "log/DebugLog.h"

#include "text/CodePage.h"
#include "text/ZkComn_String.h"
#include "utility/Utility.h"

namespace ZkCommon {

using Synchronize::SingleLock;

namespace {

template <std::size_t Size>
void Widen(wchar_t (&wide)[Size], const char (&narrow)[Size])
{
    String::SafeCopy(wide, Size, ToWide(narrow));
}

DebugLogSettingsW Widen(const DebugLogSettings& narrow)
{
    DebugLogSettingsW wide{};
    wide.serviceSession = narrow.serviceSession;
    wide.robust = narrow.robust;
    wide.debugger = narrow.debugger;
    wide.readAt = narrow.readAt;
    wide.logProcess = narrow.logProcess;
    wide.logUnitType = narrow.logUnitType;
    Widen(wide.moduleName, narrow.moduleName);
    Widen(wide.logFolder, narrow.logFolder);
    Widen(wide.logPrefix, narrow.logPrefix);
    Widen(wide.logFile, narrow.logFile);
    Widen(wide.logExtension, narrow.logExtension);
    return wide;
}

std::string GetTraceLibraryFolder(const Storage::Key& settingsKey)
{
    if (settingsKey.kind != Storage::Key::Kind::IniFile)
        return GetApplicationPath(nullptr);
    return settingsKey.location ? static_cast<const char*>(settingsKey.location) : "";
}

} // namespace

bool DebugLog::Initialize(const std::string& moduleName, const Storage::Key& settingsKey)
{
    SingleLock lock(m_outputLock);
    SetModuleName(moduleName);
    DebugLogSettings settings{};
    if (!ReadConfig(settingsKey, settings))
        return false;

    if (IsNotInitialized()) {
        if (!StartTraceLibrary(GetTraceLibraryFolder(settingsKey), settings))
            return false;
        m_invalidParameterGuard.emplace();
        SetInitialized(true);
    }
    IncrementUsers();
    return true;
}

bool DebugLog::StartTraceLibrary(std::string folder, const DebugLogSettings& settings)
{
    // A bare name would be searched for in places where anyone may have put a library.
    if (folder.empty())
        return false;

    const DebugLogSettingsW wideSettings = Widen(settings);
    String::AppendBackslash(folder);
    if (!m_traceLibrary.Load((folder + Library::ZkDbg::kFileName).c_str()))
        return false;

    if (m_traceLibrary.ZkDbgInitialize(&m_traceHandle, &wideSettings) == 0 && m_traceHandle != 0)
        return true;
    m_traceHandle = 0;
    m_traceLibrary.Unload();
    return false;
}

bool DebugLog::Uninitialize()
{
    SingleLock lock(m_outputLock);
    if (IsNotInitialized())
        return false;

    if (m_traceHandle != 0) {
        m_traceLibrary.ZkDbgUninitialize(m_traceHandle);
        m_traceHandle = 0;
        m_traceLibrary.Unload();
    }
    SetInitialized(false);
    m_invalidParameterGuard.reset();
    if (DecrementUsers() == 0)
        SetSwitches(0, 0);
    return true;
}

bool InitializeDebugLog(const std::string& moduleName, const Storage::Key& settingsKey)
{
    return g_DebugLog.Initialize(moduleName, settingsKey);
}

bool UninitializeDebugLog()
{
    return g_DebugLog.Uninitialize();
}

} // namespace ZkCommon
