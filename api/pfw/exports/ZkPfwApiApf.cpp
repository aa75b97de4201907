#include "ZkPfwApi.h"

#include "exports/EventExports.h"

PfwStatus zkPfwApfEnableEvent(void* hPfw, PfwApfCallback callback, void* context)
{
    return RunSubscription("zkPfwApfEnableEvent", hPfw, kApfEvents, callback, context);
}

PfwStatus zkPfwApfIsEventEnabled(PfwBool* pbEnabled)
{
    return RunSubscriptionTest("zkPfwApfIsEventEnabled", kApfEvents, pbEnabled);
}
