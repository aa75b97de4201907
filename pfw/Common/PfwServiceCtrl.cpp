#include "PfwServiceCtrl.h"

#include "DriverType.h"
#include "FirewallSettings.h"
#include "ServiceExecutable.h"
#include "ServicePresence.h"
#include "log/Log.h"
#include "scm/ServiceHelpers.h"
#include "wsc/PfwWMIStatus.h"
#include "wsc/PfwWSCStatus.h"

namespace {

constexpr char kServiceNameA[] = "ZkPfw";
constexpr wchar_t kServiceNameW[] = L"ZkPfw";

constexpr DWORD kPollMs = 500;
constexpr DWORD kDefaultPolls = 600;

int ReadPollCount()
{
    return static_cast<int>(ReadSetting(L"ServiceRetry", kDefaultPolls));
}

// The lines of one wait; each takes the number of polls left.
struct WaitLines {
    LogFormat begun;
    LogFormat reached;
    LogFormat notYet;
};

template <typename Condition>
bool Poll(Condition condition, const WaitLines& lines)
{
    int polls = ReadPollCount();
    LogNotice(lines.begun, polls);
    while (polls > 0) {
        --polls;
        if (condition()) {
            LogNotice(lines.reached, polls);
            return true;
        }
        LogNotice(lines.notYet, polls);
        Sleep(kPollMs);
    }
    return false;
}

// PFW_OK when no stop is in progress any more, PFW_ERR_SERVICE_CONTROL when the state cannot be read.
PfwStatus WaitOutPendingStop()
{
    DWORD state = 0;
    if (GetServiceStatus(kServiceNameA, &state) != kScmDone)
        return PFW_ERR_SERVICE_CONTROL;
    if (state != SERVICE_STOP_PENDING)
        return PFW_OK;

    int polls = ReadPollCount();
    LogNotice(L"Wait until Serivce is stopped: nRetry(%d)", polls);
    while (polls > 0) {
        --polls;
        if (GetServiceStatus(kServiceNameA, &state) != kScmDone)
            return PFW_ERR_SERVICE_CONTROL;
        if (state == SERVICE_STOPPED) {
            LogNotice(L"Service has stopped : nRetry(%d)", polls);
            return PFW_OK;
        }
        Sleep(kPollMs);
        LogNotice(L"Service has not stopped yet: nRetry(%d)", polls);
    }
    return PFW_ERR_STOP_PENDING_TIMEOUT;
}

PfwStatus StartAndAwaitMutex()
{
    const PfwStatus status = StartServiceAndWait(kServiceNameA);
    if (status != PFW_OK && status != PFW_SRV_ALREADY_RUNNING)
        return status;
    // The Service Control Manager calls the service running before it takes connections.
    const bool usable = Poll([] { return IsPfwServiceRunning() == PFW_OK; },
                             {L"Wait until Serivce is running: nRetry(%d)", L"Service has run: nRetry(%d)",
                              L"Service has not run yet: nRetry(%d)"});
    return usable ? status : PFW_ERR_START_TIMEOUT;
}

bool AwaitStop()
{
    // A failed query counts as stopped: a service that was marked for deletion vanishes when it stops.
    return Poll([] { return IsServiceStateStopped(kServiceNameA) != 0; },
                {L"Wait until Serivce stops: nRetry(%d)", L"Service has stopped: nRetry(%d)",
                 L"Service has not stopped yet: nRetry(%d)"});
}

bool RegisterService(const std::wstring& imagePath)
{
    wchar_t displayName[MAX_PATH];
    ReadSetting(L"ServiceName", L"Corvane Personal Firewall", displayName);
    const wchar_t* dependencies = GetServiceDependency();
    LogNotice(L"PFW depends on %s", dependencies);

    const int result = InstallServiceW(SERVICE_WIN32_OWN_PROCESS, kServiceNameW, displayName,
                                       imagePath.c_str(), SERVICE_AUTO_START, dependencies, nullptr);
    if (result != kScmDone) {
        LogTrace(L"InstallService Error %d, GetLastError %d", result, GetLastError());
        return false;
    }

    wchar_t description[MAX_PATH];
    ReadSetting(L"ServiceDesc", L"Manages the Corvane Personal Firewall", description);
    ChangeServiceDescriptionW(kServiceNameW, description);
    return true;
}

void AnnounceToSecurityCenter()
{
    if (ReadSetting(L"WscRegistOnInstall", TRUE) == FALSE) {
        LogNotice(L"Skip WSC registration on service installation");
        return;
    }
    LogNotice(L"Register PFW service to WSC");
    LoadWscProductInfo();
    RegisterFirewall();
    UpdateFirewallStatus(FALSE);
}

PfwStatus RestoreRegistration()
{
    if (CanAccessPfwService()) {
        LogTrace(L"ZkPfw : Service exists");
        return PFW_OK;
    }
    LogTrace(L"ZkPfw : Service does not exist, reinstall service");
    const PfwStatus status = ReInstallService();
    if (status != PFW_OK) {
        LogTrace(L"ReInstallService fail, %d", status);
        return status == PFW_ERR_INVALID_INSTALL_PATH ? status : PFW_ERR_RECOVER_FAILED;
    }
    LogTrace(L"ReInstallService succeed");
    return PFW_OK;
}

} // namespace

int CanAccessPfwService()
{
    return CanAccessServiceW(kServiceNameW, GENERIC_READ);
}

PfwStatus IsServiceInstalledEx()
{
    LogTrace(L"Enter IsServiceInstalledEx");
    PfwStatus status = PFW_OK;
    DWORD error = ERROR_SUCCESS;
    if (CanAccessServiceEx(kServiceNameW, GENERIC_READ, &error)) {
        status = IsServiceInstalled();
    } else {
        LogError(L"::CanAccessServiceEx failed = %d", error);
        status = error == ERROR_SERVICE_DOES_NOT_EXIST ? PFW_ERR_NOT_INSTALLED : PFW_ERR_SERVICE_CONTROL;
    }
    LogTrace(L"Exit IsServiceInstalledEx (%d)", status);
    return status;
}

const wchar_t* GetServiceDependency()
{
    return ReadSetting(L"CancelDependency", FALSE) ? L"\0" : GetDriverServiceDependencies();
}

PfwStatus InstallPfwService(const wchar_t* exePath)
{
    if (!exePath)
        return PFW_ERR_INVALID_PARAMETER;
    const ServiceExecutable executable(exePath);
    if (!executable.IsUsable()) {
        LogNotice(L"Install Path invalid : %s", executable.Path().c_str());
        return PFW_ERR_INVALID_INSTALL_PATH;
    }
    if (!RegisterService(executable.ImagePath()))
        return PFW_ERR_SERVICE_CONTROL;

    const bool stored = WriteSetting(L"InstallPath", executable.Folder().c_str());
    AnnounceToSecurityCenter();
    return stored ? PFW_OK : PFW_ERR_REGISTRY_WRITE;
}

PfwStatus ReInstallService()
{
    LogTrace(L"Enter ReInstallService");
    PfwStatus status = PFW_ERR_NOT_INSTALLED;
    std::wstring path;
    GetInstallPath(path);
    if (!path.empty()) {
        path += kServiceFileName;
        LogTrace(L"ReInstallService:%s", path.c_str());
        status = InstallPfwService(path.c_str());
    }
    LogTrace(L"Exit ReInstallService nResult(%d)", status);
    return status;
}

PfwStatus SelfRecover()
{
    LogTrace(L"Enter SelfRecover");
    const PfwStatus installed = IsServiceInstalled();
    if (installed == PFW_OK) {
        LogTrace(L"Service was installed : ZkPfw Service");
        if (const PfwStatus status = RestoreRegistration(); status != PFW_OK) {
            LogTrace(L"Exit SelfRecover");
            return status;
        }
        LogTrace(L"ZkPfw : Check Start Type");
        SetServiceStartType(ReadSetting(L"StartType", SERVICE_AUTO_START));
    }
    LogTrace(L"Exit SelfRecover %d", installed);
    return installed;
}

PfwStatus SetServiceStartType(DWORD startType)
{
    if (ChangeServiceStartTypeW(kServiceNameW, startType) != kScmDone)
        return PFW_ERR_SERVICE_CONTROL;
    return WriteSetting(L"StartType", startType) ? PFW_OK : PFW_ERR_REGISTRY_WRITE;
}

PfwStatus StartService()
{
    LogTrace(L"Enter StartService");
    PfwStatus status = WaitOutPendingStop();
    if (status == PFW_ERR_SERVICE_CONTROL) {
        LogTrace(L"Exit StartService : GetServiceStatus Error");
        return status;
    }
    if (status == PFW_OK)
        status = StartAndAwaitMutex();
    LogTrace(L"Exit StartService (%d)", status);
    return status;
}

PfwStatus StopService()
{
    LogTrace(L"Enter StopService");
    PfwStatus status = StopServiceAndWait(kServiceNameA);
    if (status == PFW_OK && !AwaitStop())
        status = PFW_ERR_STOP_TIMEOUT;
    LogTrace(L"Exit StopService (%d)", status);
    return status;
}

PfwStatus UninstallService()
{
    if (!RemoveServiceW(kServiceNameW))
        return PFW_ERR_SERVICE_CONTROL;
    for (const wchar_t* name : {L"InstallPath", L"Status", L"IpcPort", L"Protection", L"StartType"})
        DeleteSetting(name);
    UnRegisterFirewall();
    return PFW_OK;
}
