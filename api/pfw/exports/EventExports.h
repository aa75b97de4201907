// The two exports that every family of events has, written once.
#pragma once

#include "handles/ApiDataContainer.h"
#include "handles/ZkPfwApiCom.h"

// Stores the pair for the events `stored`, then tells the service about the events `requested`. The pair
// stays when the request fails, for the next reconnection to subscribe.
PfwStatus RunSubscription(const ExportText& text, void* hPfw, PfwEventMask stored, PfwEventMask requested,
                          Subscriptions::Pair pair) noexcept;

template <typename Callback>
PfwStatus RunSubscription(const ExportText& text, void* hPfw, PfwEventMask family, Callback callback,
                          void* context)
{
    return RunSubscription(text, hPfw, family, family,
                           {reinterpret_cast<PfwEventCallback>(callback), context});
}

// Tells whether any open handle has a callback for the family.
PfwStatus RunSubscriptionTest(const ExportText& text, PfwEventMask family, PfwBool* pbEnabled) noexcept;
