#include "local/Diagnostics.h"

#include "PfwHelpers.h"
#include "base/Owner.h"

#include <cwchar>
#include <iterator>
#include <string>

namespace {

constexpr DWORD kHelperTimeoutMs = 10'000;
constexpr DWORD kHelperCreationFlags = CREATE_NO_WINDOW | CREATE_NEW_PROCESS_GROUP | NORMAL_PRIORITY_CLASS;
constexpr wchar_t kHelperClassKey[] =
    L"SYSTEM\\CurrentControlSet\\Control\\NetDiagFx\\Corvane\\HostDLLs\\ZkFpHcEx\\HelperClasses\\ZkFpHcEx";

struct HelperTask {
    const char* exportName;
    const wchar_t* commandSwitch;
    const wchar_t* switchInLog;
};

struct TextValue {
    const wchar_t* name;
    std::size_t maxLength;
};

// In the order of the kinds, from PFW_NDF_REPAIR_TITLE on.
constexpr TextValue kTextValues[] = {
    {L"RepairTitle", 127},
    {L"RepairDesc", 511},
    {L"RootCauseTitle", 127},
    {L"RootCauseDesc", 511},
};
static_assert(std::size(kTextValues) == PFW_NDF_ROOT_CAUSE_DESC - PFW_NDF_REPAIR_TITLE + 1);

PfwStatus RunHelper(const HelperTask& task, const wchar_t* exePath, LogSite site)
{
    LogTrace({"[%s]", site}, task.exportName);
    if (!exePath)
        return PFW_ERR_INVALID_PARAMETER;
    if (!IsWin7OrLater()) {
        LogError({"[%s] Not Win7", site}, task.exportName);
        return PFW_ERR_UNSUPPORTED_OS;
    }

    std::wstring commandLine = std::wstring(L"\"") + exePath + L"\" " + task.commandSwitch;
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION started{};
    if (!CreateProcessW(exePath, commandLine.data(), nullptr, nullptr, FALSE, kHelperCreationFlags, nullptr,
                        nullptr, &startup, &started)) {
        LogError({L"[%S] %s %s Error %ld.", site}, task.exportName, exePath, task.switchInLog,
                 GetLastError());
        return PFW_ERR_FAILED;
    }
    const ZkCommon::UniqueHandle process(started.hProcess);
    const ZkCommon::UniqueHandle thread(started.hThread);

    const DWORD waited = WaitForSingleObject(process.Get(), kHelperTimeoutMs);
    if (waited != WAIT_OBJECT_0) {
        LogNotice({L"[%S] [%s] error %d.", site}, task.exportName, commandLine.c_str(), waited);
        return PFW_ERR_FAILED;
    }
    LogNotice({L"[%S] [%s] ok.", site}, task.exportName, commandLine.c_str());
    return PFW_OK;
}

PfwStatus WriteText(HKEY key, const TextValue& value, const wchar_t* text, LogSite site)
{
    const std::wstring stored(text, wcsnlen(text, value.maxLength));
    const LSTATUS error =
        RegSetValueExW(key, value.name, 0, REG_SZ, reinterpret_cast<const BYTE*>(stored.c_str()),
                       static_cast<DWORD>((stored.size() + 1) * sizeof(wchar_t)));
    if (error == ERROR_SUCCESS)
        return PFW_OK;
    LogError({L"[zkPfwNdfSetString] RegSetValueExW Error %ld", site}, error);
    return PFW_ERR_REGISTRY_WRITE;
}

} // namespace

PfwStatus InstallDiagnosticsHelper(const wchar_t* exePath, LogSite site)
{
    return RunHelper({"zkPfwNdfInstall", L"/regserver", L"/RegServer"}, exePath, site);
}

PfwStatus UninstallDiagnosticsHelper(const wchar_t* exePath, LogSite site)
{
    return RunHelper({"zkPfwNdfUninstall", L"/unregserver", L"/UnRegServer"}, exePath, site);
}

PfwStatus SetDiagnosticsText(int kind, const wchar_t* text, LogSite site)
{
    LogTrace({"[zkPfwNdfSetString]>", site});
    if (!text || kind < PFW_NDF_REPAIR_TITLE || kind > PFW_NDF_ROOT_CAUSE_DESC) {
        LogError({"[zkPfwNdfSetString] Invalid parameter (%d, %p)", site}, kind, text);
        return PFW_ERR_INVALID_PARAMETER;
    }
    if (!IsWin7OrLater()) {
        LogError({"[zkPfwNdfSetString] Not Win7 or later", site});
        return PFW_ERR_UNSUPPORTED_OS;
    }

    ZkCommon::UniqueKey key;
    const LSTATUS error = RegCreateKeyExW(HKEY_LOCAL_MACHINE, kHelperClassKey, 0, nullptr,
                                          REG_OPTION_NON_VOLATILE, KEY_WRITE, nullptr, key.Put(), nullptr);
    if (error != ERROR_SUCCESS) {
        LogError({L"[zkPfwNdfSetString] RegCreateKeyExW error %ld", site}, error);
        return PFW_ERR_REGISTRY_WRITE;
    }

    LogTrace({L"[zkPfwNdfSetString] parameter (%d, %s)", site}, kind, text);
    const PfwStatus status = WriteText(key.Get(), kTextValues[kind - PFW_NDF_REPAIR_TITLE], text, site);
    LogTrace({"[zkPfwNdfSetString]< %d", site}, status);
    return status;
}
