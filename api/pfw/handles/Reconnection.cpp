#include "handles/ApiDataContainer.h"
#include "handles/HandleLife.h"

// Runs on the wait thread, once the connection has broken. A closer joins that thread before it takes the
// handle out of the container, so the reference held here is never the last.
PfwStatus CPfwIpcClient::SocketReInitialize()
{
    LogTrace("SocketReInitialize Enter");

    // Before anything else: until its handle is registered, the connection belongs to the opening thread.
    const CAutoApiData owner(g_ApiDataContainer.ReferenceApiDataByIpcClient(this));
    if (!owner.IsValid()) {
        LogError(L"Cannot find PfwApiData (%p)", this);
        return PFW_ERR_INVALID_HANDLE;
    }

    // A pulse during the opening finds no connection yet, and the opening may have finished since.
    if (IsConnected())
        return PFW_OK;
    Join(m_receiveThread);

    if (const PfwStatus status = SocketInitialize(); status != PFW_OK) {
        LogError(L"SocketInitialize() error (%d)", status);
        return status;
    }
    if (const PfwStatus status = InitializeIpcHandle(owner->Handle()); status != PFW_OK) {
        LogError(L"InitializeIpcHandle() error (%d)", status);
        SocketFinalize();
        return status;
    }

    for (const PfwEventMask mask : kSubscriptionMasks) {
        // A caller who removes the callback after this look gets its own request out after this one.
        ZkCommon::Synchronize::SingleLock lock(m_callLock);
        if (owner->subscriptions.Find(mask).callback)
            EnableEventNotify(owner->Handle(), mask, true);
    }
    LogTrace("SocketReInitialize Return (%d)", PFW_OK);
    return PFW_OK;
}
