#pragma once

#include "api/pfw/soak/SoakLedger.h"

// An open handle, or none, with the label that its tickets carry and that its callbacks get as their context.
struct LabelledHandle {
    explicit operator bool() const { return number != 0; }
    void* Get() const { return reinterpret_cast<void*>(uintptr_t{number}); }

    uint32_t number = 0;
    uint32_t label = 0;
};

// The single uses of the library that a soak is made of, from any thread. Each enters a reply or an event
// that is not its own in the ledger; whether a failure was in order is for the caller to judge.
// Callbacks outlive their handles, so there is one ledger for the life of the process.
namespace Traffic {

extern SoakLedger g_ledger;

PfwStatus Open(LabelledHandle& handle);
PfwStatus Close(LabelledHandle handle);

PfwStatus SubscribeToIds(LabelledHandle handle, bool on);
PfwStatus SubscribeToAsks(LabelledHandle handle, bool on);

// A short call, which brings the events in `wantedEvents`, and one with a long reply.
PfwStatus SendTicket(LabelledHandle handle, uint32_t wantedEvents);
PfwStatus FetchRule(LabelledHandle handle);

// Whether the service is reached, and knows of the handle's subscription to IDS events.
bool IsSubscribedAtService(LabelledHandle handle);

} // namespace Traffic
