#include "ZkPfwApi.h"

#include "FirewallSettings.h"
#include "PfwHelpers.h"
#include "PfwServiceCtrl.h"
#include "ServiceExecutable.h"
#include "ServicePresence.h"
#include "handles/ZkPfwApiCom.h"
#include "utility/Utility.h"

namespace {

// When the host's folder is unknown this is the bare file name, which the installation refuses.
std::wstring ExecutableBesideHost(DWORD platform)
{
    std::wstring folder;
    if (platform == VER_PLATFORM_WIN32_WINDOWS)
        AnsiToWide(GetApplicationPath(nullptr), folder);
    else
        folder = GetApplicationPathW(nullptr);
    return folder + kServiceFileName;
}

// Asks the service, on a connection of its own, to let itself be stopped. Whatever it answers, the stop is
// worth trying.
PfwStatus LiftStopProtection(ServiceCall& call)
{
    const PfwDword protect = GetProtectionFlags() & ~kProtectionAgainstStop;
    const CAutoApiData temporary(CApiData::CreateInstance());
    if (!temporary.IsValid())
        return call.Fail(PFW_ERR_CREATE_FAILED, L"Failed to create Api data");
    PfwMessage request = call.NewRequest(PfwApiCode::SetSrvProtection, 0, sizeof protect);
    if (!request)
        return PFW_ERR_NO_MEMORY;
    WriteRecord(request.Payload(), 0, protect);

    PfwMessage reply;
    const PfwStatus callStatus = temporary->connection.CallPfwService(request, reply);
    call.ResultOf(callStatus, reply);
    return PFW_OK;
}

} // namespace

PfwStatus zkPfwSrvInstall(const PfwWideChar* exePath, const PfwWideChar* serviceName,
                          const PfwWideChar* serviceDesc)
{
    return RunUngatedExport("zkPfwSrvInstall", nullptr, [&](ServiceCall& call) {
        const DWORD platform = GetOsPlatformId();
        const std::wstring path = exePath && *exePath ? exePath : ExecutableBesideHost(platform);
        if (platform == VER_PLATFORM_WIN32_NT) {
            WriteSettingIfGiven(L"ServiceName", serviceName);
            WriteSettingIfGiven(L"ServiceDesc", serviceDesc);
        }
        const PfwStatus status = InstallPfwService(path.c_str());
        if (status == PFW_OK)
            WriteSetting(L"StartType", SERVICE_AUTO_START);
        return call.Finish(status);
    });
}

PfwStatus zkPfwSrvStart()
{
    return RunUngatedExport("zkPfwSrvStart", nullptr, [](ServiceCall& call) {
        if (GetProtectionFlags() & kProtectionRecover) {
            if (const PfwStatus status = SelfRecover(); status != PFW_OK) {
                LogTrace("Exit zkPfwSrvStart, self recover fail(%d)", status);
                return status;
            }
        }
        return call.Finish(StartService());
    });
}

PfwStatus zkPfwSrvStop()
{
    return RunUngatedExport("zkPfwSrvStop", nullptr, [](ServiceCall& call) {
        const PfwStatus status = LiftStopProtection(call);
        return status == PFW_OK ? call.Finish(StopService()) : status;
    });
}

PfwStatus zkPfwSrvUninstall()
{
    return RunUngatedExport("zkPfwSrvUninstall", nullptr,
                            [](ServiceCall& call) { return call.Finish(UninstallService()); });
}

PfwStatus zkPfwSrvChangeStartType(PfwDword startType)
{
    return RunUngatedExport("zkPfwSrvChangeStartType", nullptr,
                            [&](ServiceCall& call) { return call.Finish(SetServiceStartType(startType)); });
}
