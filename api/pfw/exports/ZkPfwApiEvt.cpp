#include "ZkPfwApi.h"

#include "exports/EventExports.h"

PfwStatus zkPfwFwSetEvent(void* hPfw, PfwEventMask mask, PfwFwCallback callback, void* context)
{
    return RunSubscription("zkPfwFwSetEvent", hPfw, mask & PFW_EVENT_FW_ALL, mask,
                           {reinterpret_cast<PfwEventCallback>(callback), context});
}

PfwStatus zkPfwIdsEnableEvent(void* hPfw, PfwIdsCallback callback, void* context)
{
    return RunSubscription("zkPfwIdsEnable", hPfw, PFW_EVENT_IDS, callback, context);
}

PfwStatus zkPfwIdsIsEventEnabled(PfwBool* pbEnabled)
{
    return RunSubscriptionTest("zkPfwIdsIsEnabled", PFW_EVENT_IDS, pbEnabled);
}

PfwStatus zkPfwIpcEnableEvent(void* hPfw, PfwIpcCallback callback, void* context)
{
    return RunSubscription("zkPfwIpcEnable", hPfw, PFW_EVENT_IPC, callback, context);
}

PfwStatus zkPfwIpcIsEventEnabled(PfwBool* pbEnabled)
{
    return RunSubscriptionTest("zkPfwIpcIsEnabled", PFW_EVENT_IPC, pbEnabled);
}

PfwStatus zkPfwNicEnableEvent(void* hPfw, PfwNicCallback callback, void* context)
{
    return RunSubscription("zkPfwNicEnable", hPfw, PFW_EVENT_NIC, callback, context);
}

PfwStatus zkPfwNicIsEventEnabled(PfwBool* pbEnabled)
{
    return RunSubscriptionTest("zkPfwNicIsEnabled", PFW_EVENT_NIC, pbEnabled);
}

PfwStatus zkPfwLocEnableEvent(void* hPfw, PfwLocCallback callback, void* context)
{
    return RunSubscription("zkPfwLocEnable", hPfw, PFW_EVENT_LOC, callback, context);
}

PfwStatus zkPfwLocIsEventEnabled(PfwBool* pbEnabled)
{
    return RunSubscriptionTest("zkPfwLocIsEnabled", PFW_EVENT_LOC, pbEnabled);
}

PfwStatus zkPfwIdsSetState(void* hPfw, PfwDword state)
{
    return RunExport({"zkPfwIdsSetState", "Exit zkPfwIdsSetState"}, hPfw,
                     [&](ServiceCall& call) { return call.Send(PfwApiCode::IdsSetState, state); });
}

PfwStatus zkPfwIdsGetState(void* hPfw, PfwDword* pState)
{
    return RunExport({"zkPfwIdsGetState", "Exit zkPfwIdsGetState"}, hPfw, [&](ServiceCall& call) {
        if (!pState)
            return call.Refuse("pState == NULL");
        return call.Query(PfwApiCode::IdsGetState, *pState);
    });
}

PfwStatus zkPfwLocGetLastInfo(void* hPfw, PfwLocInfo* pLogInfo)
{
    return RunExport({"zkPfwLocGetLastInfo", "Exit zkPfwLocGetLastInfo(%d)"}, hPfw, [&](ServiceCall& call) {
        if (!pLogInfo)
            return call.Refuse("pLogInfo == NULL");
        return call.Query(PfwApiCode::LocGetLastInfo, *pLogInfo);
    });
}
