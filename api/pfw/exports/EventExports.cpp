#include "exports/EventExports.h"

#include <algorithm>

PfwStatus RunSubscription(const ExportText& text, void* hPfw, PfwEventMask stored, PfwEventMask requested,
                          Subscriptions::Pair pair) noexcept
{
    return RunExport(text, hPfw, [&](ServiceCall& call) -> PfwStatus {
        const CAutoApiData handle = call.Reference();
        if (!handle.IsValid())
            return PFW_ERR_INVALID_HANDLE;
        handle->subscriptions.Store(stored, pair);
        return call.Finish(EnableEventNotify(hPfw, requested, pair.callback != nullptr));
    });
}

PfwStatus RunSubscriptionTest(const ExportText& text, PfwEventMask family, PfwBool* pbEnabled) noexcept
{
    return RunUngatedExport(text, nullptr, [&](ServiceCall& call) -> PfwStatus {
        if (!pbEnabled)
            return PFW_ERR_INVALID_PARAMETER;
        std::vector<CApiData*> handles;
        g_ApiDataContainer.ReferenceAllApiData(handles);
        *pbEnabled = std::ranges::any_of(handles, [&](CApiData* handle) {
            return handle->Data().subscriptions.Find(family).callback != nullptr;
        });
        ReleaseApiDataList(handles);
        return call.FinishShowing(*pbEnabled, PFW_OK);
    });
}
