#include "ZkPfwApi.h"

#include "handles/ZkPfwApiCom.h"
#include "wire/PfwLists.h"
#include "wire/PfwSettings.h"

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
