#include "handles/HandleLife.h"

#include "ServicePresence.h"
#include "handles/ApiDataContainer.h"

namespace {

struct OpenResult {
    PfwStatus status;
    bool replied = false;
};

OpenResult SendOpenRequest(ServiceCall& call, PfwApiData& data)
{
    PfwMessage request = call.NewRequest(PfwApiCode::Open, 0);
    if (!request) {
        data.clientId = 0;
        return {PFW_ERR_NO_MEMORY};
    }
    PfwMessage reply;
    const PfwStatus callStatus = data.connection.CallPfwService(request, reply);
    const bool replied = callStatus == PFW_OK && reply;
    if (replied)
        data.clientId = reply.Header().clientId;
    return {call.ResultOf(callStatus, reply), replied};
}

// Runs `farewell` while the connection is still up, and returns its result.
template <typename Farewell>
PfwStatus Close(PfwApiData& data, Farewell farewell)
{
    if (!data.connection.BeginClose()) {
        LogError(L"Invalid handle (%p)", data.Handle());
        return PFW_ERR_INVALID_HANDLE;
    }
    const PfwStatus status = CatchAll(farewell);
    data.connection.Finalize();
    g_ApiDataContainer.EraseApiDataByHandle(data.Handle());
    return status;
}

} // namespace

PfwStatus OpenHandle(ServiceCall& call, void*& hPfw, const PfwIpcTiming& timing)
{
    const CAutoApiData created(CApiData::CreateInstance(timing));
    if (!created.IsValid()) {
        const PfwStatus running = IsPfwServiceRunning();
        if (running == PFW_OK)
            return call.Fail(PFW_ERR_CREATE_FAILED, {L"Failed to create Api data", call.Site()});
        LogNotice({"PFW service is not running (%d).", call.Site()}, running);
        return PFW_ERR_NOT_RUNNING;
    }

    const OpenResult opened = SendOpenRequest(call, *created.GetPfwApiData());
    if (opened.replied)
        hPfw = created->Handle();
    if (opened.status != PFW_OK)
        return opened.status;

    if (!g_ApiDataContainer.PushApiData(created.Get()))
        return call.Fail(PFW_ERR_CREATE_FAILED, {L"PushApiData to container failed", call.Site()});
    created->connection.OnRegistered();
    return PFW_OK;
}

PfwStatus InitializeIpcHandle(void* hPfw)
{
    return RunExport("InitializeIpcHandle", hPfw, [](ServiceCall& call) -> PfwStatus {
        const CAutoApiData handle = call.Reference();
        if (!handle.IsValid())
            return PFW_ERR_INVALID_HANDLE;
        return SendOpenRequest(call, *handle.GetPfwApiData()).status;
    });
}

PfwStatus CloseHandleWithService(ServiceCall& call, PfwApiData& data)
{
    PfwMessage request = call.NewRequest(PfwApiCode::Close, 0);
    if (!request)
        return PFW_ERR_NO_MEMORY;
    return Close(data, [&] {
        // Only now is no reconnection left that could renew the id.
        request.Header().clientId = data.clientId;
        PfwMessage reply;
        const PfwStatus callStatus = data.connection.SendCloseRequest(request, reply);
        return call.ResultOf(callStatus, reply);
    });
}

PfwStatus CloseHandleLocally(PfwApiData& data)
{
    return Close(data, [] { return PFW_OK; });
}
