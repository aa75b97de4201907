#include "ZkPfwApi.h"

#include "FirewallKey.h"
#include "PfwServiceCtrl.h"
#include "ServicePresence.h"
#include "handles/ApiDataContainer.h"
#include "handles/HandleLife.h"

namespace {

PfwStatus RecoverServiceIfProtected(const ServiceCall& call)
{
    if (!(GetProtectionFlags() & kProtectionRecover))
        return PFW_OK;
    if (const PfwStatus status = SelfRecover(); status != PFW_OK)
        return call.Fail(status, L"Failed to recover service");
    if (const PfwStatus status = StartService(); status != PFW_OK && status != PFW_SRV_ALREADY_RUNNING)
        return call.Fail(PFW_ERR_START_AFTER_RECOVER, L"Failed to start service after recover");
    return PFW_OK;
}

} // namespace

PfwStatus zkPfwInitialize(void** phPfw)
{
    return RunUngatedExport("zkPfwInitialize", nullptr, [&](ServiceCall& call) -> PfwStatus {
        if (!phPfw) {
            LogTrace(L"Parameter is NULL");
            return PFW_ERR_INVALID_PARAMETER;
        }
        *phPfw = nullptr;
        const PfwStatus status = RecoverServiceIfProtected(call);
        return status == PFW_OK ? OpenHandle(call, *phPfw) : status;
    });
}

PfwStatus zkPfwFinalize(void* hPfw)
{
    return RunUngatedExport("zkPfwFinalize", hPfw, [&](ServiceCall& call) -> PfwStatus {
        if (const PfwStatus installed = IsServiceInstalled(); installed != PFW_OK) {
            LogError("PFW service is not installed");

            // A program that has uninstalled the service must still be able to unload the library.
            if (const CAutoApiData handle(g_ApiDataContainer.ReferenceApiDataByHandle(hPfw));
                handle.IsValid())
                CloseHandleLocally(*handle.GetPfwApiData());
            return installed;
        }

        const CAutoApiData handle = call.Reference();
        if (!handle.IsValid())
            return PFW_ERR_INVALID_HANDLE;
        if (const PfwStatus running = IsPfwServiceRunning(); running != PFW_OK) {
            LogNotice("PFW service is not running (%d). Start to finalize", running);
            return CloseHandleLocally(*handle.GetPfwApiData());
        }
        return CloseHandleWithService(call, *handle.GetPfwApiData());
    });
}
