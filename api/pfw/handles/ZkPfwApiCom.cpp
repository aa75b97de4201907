#include "handles/ZkPfwApiCom.h"

#include "ServicePresence.h"
#include "handles/ApiDataContainer.h"
#include "wire/PfwEvents.h"

PfwStatus PreCheck(void* hPfw)
{
    if (const PfwStatus status = IsServiceInstalled(); status != PFW_OK) {
        LogError("PFW service is not installed");
        return status;
    }
    if (const PfwStatus status = IsPfwServiceRunning(); status != PFW_OK) {
        LogError("PFW service is not running");
        return status;
    }
    if (!IsValidPfwHandle(hPfw)) {
        LogError("Invalid PFW handle (%08X)", hPfw);
        return PFW_ERR_INVALID_HANDLE;
    }
    return PFW_OK;
}

bool IsValidPfwHandle(void* hPfw)
{
    if (!hPfw) {
        LogError(L"hPfw is NULL.");
        return false;
    }
    if (!CAutoApiData(g_ApiDataContainer.ReferenceApiDataByHandle(hPfw)).IsValid()) {
        LogError(L"cannot find hPfw (%p)", hPfw);
        return false;
    }
    return true;
}

PfwStatus EnableEventNotify(void* hPfw, PfwEventMask mask, bool on)
{
    return ServiceCall("EnableEventNotify", hPfw).Send(PfwApiCode::EnableEvent, PfwEventEnable{mask, on});
}

PfwStatus ServiceCall::Gate() const
{
    const PfwStatus status = PreCheck(m_hPfw);
    return status == PFW_OK ? status : Fail(status, {"PreCheck error (%d)", Site()}, status);
}

PfwStatus ServiceCall::RefuseCount(PfwCount count) const
{
    return Refuse({"Invalid count (%I64d)", Site()}, count);
}

PfwStatus ServiceCall::Finish(PfwStatus status)
{
    m_finished = true;
    return status;
}

PfwStatus ServiceCall::FinishShowing(int answer, PfwStatus status)
{
    m_shown = answer;
    return Finish(status);
}

PfwStatus ServiceCall::QueryList(PfwApiCode code, const PfwListLayout& layout, void* records, PfwCount& count,
                                 PfwConstBytes subject)
{
    return RequestList(code, layout, count, subject,
                       [&](PfwConstBytes payload) { return ReadList(payload, layout, records, count); });
}

CAutoApiData ServiceCall::Reference() const
{
    CAutoApiData handle(g_ApiDataContainer.ReferenceApiDataByHandle(m_hPfw));
    if (!handle.IsValid())
        LogError({m_text.invalidHandle, Site()}, m_hPfw);
    return handle;
}

PfwMessage ServiceCall::NewRequest(PfwApiCode code, std::uint64_t clientId, std::size_t payloadSize) const
{
    PfwMessage request = PfwMessage::Request(code, clientId, payloadSize);
    if (!request)
        LogError({m_text.noMemory, Site()});
    return request;
}

PfwStatus ServiceCall::ResultOf(PfwStatus callStatus, const PfwMessage& reply)
{
    m_finished = true;
    if (callStatus != PFW_OK)
        return callStatus;
    if (!reply)
        return Fail(PFW_ERR_FAILED, {"CallPfwService succeeded but pRetParam is NULL", Site()});
    return reply.Header().result;
}

PfwStatus ServiceCall::Leave(PfwStatus status) const
{
    if (!m_finished)
        return status;
    if (m_text.exit)
        LogTrace({m_text.exit, Site()}, m_shown.value_or(status));
    else
        LogTrace({"Exit %s (%d)", Site()}, m_text.name, m_shown.value_or(status));
    return status == PFW_OK ? status : m_failure.value_or(status);
}
