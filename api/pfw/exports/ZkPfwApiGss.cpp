#include "ZkPfwApi.h"

#include "exports/EventExports.h"

PfwStatus zkPfwGssEnableEvent(void* hPfw, PfwGssCallback callback, void* context)
{
    return RunSubscription("zkPfwGssEnableEvent", hPfw, PFW_EVENT_GSS, callback, context);
}

PfwStatus zkPfwGssIsEventEnabled(PfwBool* pbEnabled)
{
    return RunSubscriptionTest("zkPfwGssIsEnabled", PFW_EVENT_GSS, pbEnabled);
}
