// Opening a handle with the service, opening it again on a new connection, and closing it.
#pragma once

#include "handles/ZkPfwApiCom.h"

// Connects, sends the open request and registers the handle. `hPfw` is written as soon as the service has
// replied, also when it refused.
PfwStatus OpenHandle(ServiceCall& call, void*& hPfw, const PfwIpcTiming& timing = {});

// Repeats the open request, which gives the handle a new client id.
PfwStatus InitializeIpcHandle(void* hPfw);

// Both end the calls that wait on the handle and remove it; only the first of several closers succeeds.
// Neither waits for callbacks, since a callback may be the closer.
PfwStatus CloseHandleWithService(ServiceCall& call, PfwApiData& data);
PfwStatus CloseHandleLocally(PfwApiData& data);
