/* ZkPfwApi: the programming interface of the personal firewall, for 64-bit Windows Vista and later.

   Results
     Every function returns a PfwStatus: PFW_OK, a failure of the library, or the service's own result. A NULL
     where a function must read or write gives PFW_ERR_INVALID_PARAMETER. No exception leaves a function.

     A function marked [service] sends one request and waits for its reply. It can also fail with
       PFW_ERR_NOT_INSTALLED, PFW_ERR_NOT_RUNNING, PFW_ERR_INVALID_HANDLE, PFW_ERR_NO_MEMORY
                           nothing was sent;
       PFW_ERR_CONNECTION  the connection is broken or being renewed, or the handle is being closed;
       PFW_ERR_TIMEOUT     no reply within the registry's IPCTimeout (at least 240 s), or the service died;
       PFW_ERR_FAILED      the reply was too short.
     After the last three the request may or may not have taken effect, and no output is written. A reply in
     which the service refuses does write the outputs.

   Lists
     A function marked [list] takes a buffer and a count. On entry *pSize is the number of records that the
     buffer has room for; on return it is the number that the service has, of which as many as fit were
     copied. With a NULL buffer only the number is returned. Room for 2 GiB or more is an invalid parameter.

   Threads
     Any thread may call any function at any time, though not from DllMain. Requests on one handle take
     turns; requests on different handles run in parallel.

   Reconnection
     A handle stays open when its connection breaks or the service restarts. It reconnects by itself and
     renews its subscriptions; a call that failed meanwhile is not repeated, and events of that time are lost.

   Callbacks
     Each event gets a thread of its own, so callbacks run concurrently and in any order. No lock of the
     library is held, and a callback may call any function, zkPfwFinalize on its own handle included.
     Neither removing a callback nor closing its handle waits for it: an event that has not been dispatched
     by then is dropped, but a callback may still be running, or just about to start, when that call has
     returned. So a context, and the callback's code, must stay valid beyond it. The simplest safe context
     lives as long as the process.

   Unloading
     Close every handle before FreeLibrary. A callback that still runs then keeps this library loaded until
     it returns. */
#ifndef ZKPFW_API_H
#define ZKPFW_API_H

#include "ZkPfwTypes.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Handles */

/* Opens a handle to the service and stores it in *phPfw. The value is usable only when the result is PFW_OK.
   Waits up to about 10 s for the service to be ready, and as long again for its port. Fails with
   PFW_ERR_NOT_RUNNING, or PFW_ERR_CREATE_FAILED when the service runs but cannot be reached, and as a
   [service] function does. */
PfwStatus zkPfwInitialize(void** phPfw);

/* Closes a handle, and tells the service if it runs. Calls that still wait on the handle end with
   PFW_ERR_CONNECTION. The handle is closed whatever the result, with two exceptions: PFW_ERR_NO_MEMORY leaves
   it open, and PFW_ERR_INVALID_HANDLE means that it was not open or another thread is closing it. */
PfwStatus zkPfwFinalize(void* hPfw);

/* Events */

/* [service] Sets the callback for each firewall event (PFW_EVENT_FW_ALL) in `mask`; those of the other events
   stay. `context` is handed to the callback unchanged. A NULL callback ends the subscription. The callback is
   set even when the request then fails; the next reconnection subscribes it. */
PfwStatus zkPfwFwSetEvent(void* hPfw, PfwEventMask mask, PfwFwCallback callback, void* context);

/* [service] The same for the one callback of each other family. That of the application filter gets both ask
   and notify events. Its decision on an ask event is sent once no other request of the handle is waiting, and
   only if the connection that the event came on still stands. */
PfwStatus zkPfwApfEnableEvent(void* hPfw, PfwApfCallback callback, void* context);
PfwStatus zkPfwIdsEnableEvent(void* hPfw, PfwIdsCallback callback, void* context);
PfwStatus zkPfwIpcEnableEvent(void* hPfw, PfwIpcCallback callback, void* context);
PfwStatus zkPfwNicEnableEvent(void* hPfw, PfwNicCallback callback, void* context);
PfwStatus zkPfwLocEnableEvent(void* hPfw, PfwLocCallback callback, void* context);
PfwStatus zkPfwGssEnableEvent(void* hPfw, PfwGssCallback callback, void* context);

/* Set *pbEnabled to 1 when any open handle of this process has a callback for the family, else to 0. They do
   not need the service. */
PfwStatus zkPfwApfIsEventEnabled(PfwBool* pbEnabled);
PfwStatus zkPfwIdsIsEventEnabled(PfwBool* pbEnabled);
PfwStatus zkPfwIpcIsEventEnabled(PfwBool* pbEnabled);
PfwStatus zkPfwNicIsEventEnabled(PfwBool* pbEnabled);
PfwStatus zkPfwLocIsEventEnabled(PfwBool* pbEnabled);
PfwStatus zkPfwGssIsEventEnabled(PfwBool* pbEnabled);

/* Ids and location */

/* [service] Set and read the Ids state, whose values the service defines. */
PfwStatus zkPfwIdsSetState(void* hPfw, PfwDword state);
PfwStatus zkPfwIdsGetState(void* hPfw, PfwDword* pState);

/* [service] Copies the service's latest location record into *pLogInfo. */
PfwStatus zkPfwLocGetLastInfo(void* hPfw, PfwLocInfo* pLogInfo);

/* Firewall and quarantine */

/* Application filter and application list */

/* Virus patterns */

/* Sti and Teredo */

/* Queries of the service */

/* Rules */

/* Versions */

/* IPv6 and the drivers */

/* Network diagnostics */

/* Installation state and protection */

/* Service control */

#ifdef __cplusplus
}
#endif

#endif
