#include "ZkPfwApi.h"

#include "FirewallSettings.h"
#include "PfwHelpers.h"
#include "PfwServiceCtrl.h"
#include "ServicePresence.h"
#include "handles/ZkPfwApiCom.h"
#include "wire/PfwLists.h"
#include "wire/PfwSettings.h"

namespace {

PfwStatus StoreProtection(const ServiceCall& call, DWORD protect)
{
    if (WriteSetting(L"Protection", protect))
        return PFW_OK;
    return call.Fail(PFW_ERR_REGISTRY_WRITE,
                     R"(Write Registry:\HKEY_LOCAL_MACHINE\software\Corvane\KLD\PFW\Protect, fail)");
}

} // namespace

PfwStatus zkPfwGetAdapterInfo(void* hPfw, PfwAdapterInfo* buffer, PfwCount* pSize)
{
    return RunExport("zkPfwGetAdapterInfo", hPfw, [&](ServiceCall& call) {
        if (!pSize)
            return call.Refuse("pSize == NULL");
        return call.RequestList(
            PfwApiCode::GetAdapterInfo, kAdapterList, *pSize, {}, [&](PfwConstBytes reply) {
                if (PfwCount total = 0; ReadRecord(reply, kAdapterList.countOffset, total))
                    LogTrace("zkPfwGetAdapterInfo nNum(%d)", static_cast<int>(total));
                return ReadList(reply, kAdapterList, buffer, *pSize);
            });
    });
}

PfwStatus zkPfwGetIPAddress(void* hPfw, const PfwAdapterInfo* pAdapterInfo, PfwIpAddress* out,
                            PfwCount* pSize)
{
    return RunExport("zkPfwGetIPAddress", hPfw, [&](ServiceCall& call) {
        if (!pAdapterInfo || !pSize)
            return call.Refuse("pAdapterInfo = NULL or pSize = NULL");
        return call.QueryList(PfwApiCode::GetIPAddress, kAddressList, out, *pSize, BytesOf(*pAdapterInfo));
    });
}

PfwStatus zkPfwGetDriverStatus(void* hPfw, PfwDword* pStatus)
{
    return RunExport("zkPfwGetDriverStatus", hPfw, [&](ServiceCall& call) {
        if (!pStatus)
            return call.Refuse("pStatus is NULL");
        return call.Query(PfwApiCode::GetDriverStatus, *pStatus);
    });
}

PfwStatus zkPfwNblGetList(void* hPfw, PfwNblEntry* buffer, PfwCount* pSize)
{
    return RunExport("zkPfwNblGetLsit", hPfw, [&](ServiceCall& call) {
        if (!pSize)
            return call.Refuse("pSize == NULL");
        return call.QueryList(PfwApiCode::NblGetList, kNblList, buffer, *pSize);
    });
}

PfwStatus zkPfwDebugLogSet(void* hPfw, PfwBool enable, PfwDword level)
{
    return RunUngatedExport("zkPfwDebugLogSet", hPfw, [&](ServiceCall& call) {
        if (const PfwStatus status = hPfw ? call.Gate() : PFW_ERR_INVALID_HANDLE; status != PFW_OK)
            return status;
        return call.Send(PfwApiCode::DebugLogSet, PfwServiceLogSettings{.on = enable, .level = level});
    });
}

PfwStatus zkPfwDebugLogGet(void* hPfw, PfwBool* pbEnable, PfwDword* pdwLevel)
{
    return RunUngatedExport("zkPfwDebugLogGet", hPfw, [&](ServiceCall& call) {
        if (!pbEnable)
            return call.Refuse("pbEnable is NULL");
        if (!pdwLevel)
            return call.Refuse("pdwLevel is NULL");
        if (const PfwStatus status = hPfw ? call.Gate() : PFW_ERR_INVALID_HANDLE; status != PFW_OK)
            return status;
        return call.Send(PfwApiCode::DebugLogGet, PfwServiceLogSettings{}, [&](PfwConstBytes reply) {
            PfwServiceLogSettings settings;
            if (!ReadRecord(reply, 0, settings))
                return false;
            *pbEnable = settings.on;
            *pdwLevel = settings.level;
            return true;
        });
    });
}

PfwStatus zkPfwIsInstalled(PfwBool* pbInstalled)
{
    return RunUngatedExport("zkPfwIsInstalled", nullptr, [&](ServiceCall& call) -> PfwStatus {
        if (!pbInstalled)
            return PFW_ERR_INVALID_PARAMETER;
        const PfwStatus status = IsServiceInstalledEx();
        *pbInstalled = status == PFW_OK;
        return call.FinishShowing(*pbInstalled, status == PFW_ERR_NOT_INSTALLED ? PFW_OK : status);
    });
}

PfwStatus zkPfwIsRunning(PfwBool* pbRunning)
{
    return RunUngatedExport("zkPfwIsRunning", nullptr, [&](ServiceCall& call) -> PfwStatus {
        if (!pbRunning)
            return PFW_ERR_INVALID_PARAMETER;
        const PfwStatus installed = IsServiceInstalled();
        *pbRunning = installed == PFW_OK && IsPfwServiceRunning() == PFW_OK;
        return installed == PFW_OK ? call.FinishShowing(*pbRunning, PFW_OK) : installed;
    });
}

PfwStatus zkPfwGetSrvProtection(void* hPfw, PfwDword* pdwProtect)
{
    return RunUngatedExport("zkPfwGetSrvProtection", hPfw, [&](ServiceCall& call) -> PfwStatus {
        if (!pdwProtect)
            return call.Refuse("pdwProtect is NULL");
        if (!hPfw && IsPfwServiceRunning() == PFW_OK)
            return PFW_ERR_INVALID_HANDLE;
        if (const PfwStatus status = hPfw ? call.Gate() : PFW_OK; status != PFW_OK)
            return status;
        *pdwProtect = GetProtectionFlags();
        return hPfw ? call.Finish(PFW_OK) : PFW_OK;
    });
}

PfwStatus zkPfwSetSrvProtection(void* hPfw, PfwDword protect)
{
    return RunUngatedExport("zkPfwSetSrvProtection", hPfw, [&](ServiceCall& call) -> PfwStatus {
        if (!hPfw)
            return IsPfwServiceRunning() == PFW_OK ? PFW_ERR_INVALID_HANDLE : StoreProtection(call, protect);
        PfwStatus status = call.Gate();
        if (status == PFW_OK)
            status = call.Send(PfwApiCode::SetSrvProtection, protect);
        return status == PFW_OK ? StoreProtection(call, protect) : status;
    });
}

PfwStatus zkPfwSetWSCInfo(const PfwWideChar* company, const PfwWideChar* product, const PfwWideChar* version)
{
    return RunUngatedExport({"zkPfwSetWSCInfo", "Exit zkPfwSetWSCInfo"}, nullptr, [&](ServiceCall& call) {
        if (!IsXpSp2OrLater())
            return call.Fail(PFW_ERR_UNSUPPORTED_OS, "This platform is not XP SP2 or later");
        bool stored = WriteSettingIfGiven(L"CompanyName", company);
        stored &= WriteSettingIfGiven(L"ProductName", product);
        stored &= WriteSettingIfGiven(L"ProductVersion", version);
        return call.Finish(stored ? PFW_OK : PFW_ERR_REGISTRY_WRITE);
    });
}
