/* ZkPfwApi: the programming interface of the personal firewall, for 64-bit Windows Vista and later.

   Results
     Every function returns a PfwStatus: PFW_OK, a failure of the library, or the service's own result. A NULL
     where a function must read or write gives PFW_ERR_INVALID_PARAMETER. The library throws no exception
     of its own to a caller.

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
     copied. With a NULL buffer only the number is returned; set *pSize to 0 then, because the request is as
     large as the room. Room that takes the request to 2 GiB is an invalid parameter.

   Threads
     Any thread may call any function at any time, though not from DllMain. Requests on one handle take
     turns; requests on different handles run in parallel.
     "Not from DllMain" includes a DLL's static destructors: at process exit the library's threads are gone by
     then, and zkPfwFinalize waits out its time-out.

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
     A callback must not throw. The library can catch only MinGW's exceptions; one from Microsoft's compiler
     ends the process.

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
   [service] function does.
   When the protection setting has bit 0x2, the service is first recovered and started as by zkPfwSrvStart,
   with the same rights and waits. A failed recovery gives the codes listed there, and a failed start
   PFW_ERR_START_AFTER_RECOVER. */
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

/* [service] Switches the firewall on or off. With a NULL handle it needs no service and only stores the
   switch in the registry, for the service to read; that takes write access to the firewall's key, and can
   fail with PFW_ERR_REGISTRY_WRITE. */
PfwStatus zkPfwFwEnable(void* hPfw, PfwBool on);

/* [service] Reads that switch from the service. */
PfwStatus zkPfwFwIsEnabled(void* hPfw, PfwBool* pbEnable);

/* [service] Set and read the emergency lock. */
PfwStatus zkPfwFwEmergencyLock(void* hPfw, PfwBool lock);
PfwStatus zkPfwFwIsEmergencyLocked(void* hPfw, PfwBool* pbLock);

/* [service] Copies the last firewall event that the service recorded into *pEvent. */
PfwStatus zkPfwFwGetLastEvent(void* hPfw, PfwFwEvent* pEvent);

/* Sets *pbSupported to 1 on Windows Vista and later, else to 0. It does not need the service. Where it gives
   0, the other quarantine functions fail with PFW_ERR_UNSUPPORTED_OS. */
PfwStatus zkPfwFwQuarantineIsSupported(PfwBool* pbSupported);

/* [service] Set and read the quarantine switch. */
PfwStatus zkPfwFwQuarantineSetEnable(void* hPfw, PfwBool on);
PfwStatus zkPfwFwQuarantineIsEnable(void* hPfw, PfwBool* pbEnable);

/* [service] [hashes] Sets the rule that quarantine always lets through. See Rules, below. */
PfwStatus zkPfwFwQuarantineSetForceAllowRul(void* hPfw, PfwRule* pRule);

/* Application filter and application list */

/* [service] Initialises the application filter. The time travels in milliseconds, so more than 4294967
   seconds are sent as 0xFFFFFFFF ms. The service defines `value`. */
PfwStatus zkPfwApfInitialize(void* hPfw, PfwDword seconds, PfwWord value);

/* [service] Has the service hash a program file, and copies the PFW_HASH_SIZE bytes into `hash`. A path
   longer than PFW_MAX_PATH is an invalid parameter. Every failure of the request itself, the service's
   refusal included, is reported as PFW_ERR_HASH_RECALC. */
PfwStatus zkPfwApfGetHash(void* hPfw, const wchar_t* pwszAppPath, PfwHash hash);

/* [service] Set and read the filter's NFC switch. */
PfwStatus zkPfwAppfEnableNfc(void* hPfw, PfwBool on);
PfwStatus zkPfwAppfIsNfcEnabled(void* hPfw, PfwBool* pbEnable);

/* [service] Set and read the switch of the application list. */
PfwStatus zkPfwAppListEnable(void* hPfw, PfwBool on);
PfwStatus zkPfwAppListIsEnabled(void* hPfw, PfwBool* pbEnable);

/* [service] Set the ask mode, and set and read the white-list type. The service defines their values. */
PfwStatus zkPfwAppListSetAskMode(void* hPfw, PfwWord first, PfwWord second);
PfwStatus zkPfwAppListSetWhiteListType(void* hPfw, PfwDword type);
PfwStatus zkPfwAppListGetWhiteListType(void* hPfw, PfwDword* pdwWhiteListType);

/* The DLL exports the next five functions under decorated names only. The import library links them by the
   names declared here; GetProcAddress needs the name that is quoted with each. */

/* [service] Adds a program to the list. The name must not be empty, and is cut to PFW_MAX_PATH - 1
   characters. `hash` has PFW_HASH_SIZE bytes. wAction is 1 or 2.
   "?zkPfwAppListAddItem@@YAHPEAXPEB_WQEAEG@Z" */
PfwStatus zkPfwAppListAddItem(void* hPfw, const wchar_t* pwszAppName, const PfwHash hash, PfwWord wAction);

/* [service] Loads a pattern file. A path longer than PFW_MAX_PATH is an invalid parameter.
   "?zkPfwAppListLoadPattern@@YAHPEAXPEB_W@Z" */
PfwStatus zkPfwAppListLoadPattern(void* hPfw, const wchar_t* pwszPatternFile);

/* [service] Unloads it.
   "?zkPfwAppListUnloadPattern@@YAHPEAX@Z" */
PfwStatus zkPfwAppListUnloadPattern(void* hPfw);

/* [service] Asks for the name of a folder's newest pattern file. Both texts are cut to PFW_MAX_PATH
   characters. On entry *pSize is the room in `out`, in characters; on return it is the service's size of the
   name. The name is cut to fit with its terminator, and the rest of the room is zeroed; 265 characters hold
   any name. With a NULL `out`, or no room, only the size is returned.
   "?zkPfwAppListGetLastPattern@@YAHPEAXPEB_W1PEA_WPEA_K@Z" */
PfwStatus zkPfwAppListGetLastPattern(void* hPfw, const wchar_t* pwszDirectory, const wchar_t* pwszPatternName,
                                     wchar_t* out, PfwCount* pSize);

/* [service] Sets how many pattern files are left in a folder, whose path is cut to PFW_MAX_PATH characters.
   `unused` is not read and may be NULL.
   "?zkPfwAppListSetLeavePatternCount@@YAHPEAXPEB_W1H@Z" */
PfwStatus zkPfwAppListSetLeavePatternCount(void* hPfw, const wchar_t* pwszDirectory, const wchar_t* unused,
                                           int count);

/* Virus patterns */

/* [service] Set and read the switch of the virus patterns, and that of their pass mode. */
PfwStatus zkPfwGssEnable(void* hPfw, PfwBool on);
PfwStatus zkPfwGssIsEnabled(void* hPfw, PfwBool* pbEnable);
PfwStatus zkPfwGssPassModeEnable(void* hPfw, PfwBool on);
PfwStatus zkPfwGssPassModeIsEnabled(void* hPfw, PfwBool* pbEnable);

/* [service] As their namesakes of the application list, but exported under these plain names. */
PfwStatus zkPfwGssLoadPattern(void* hPfw, const wchar_t* pwszPatternFile);
PfwStatus zkPfwGssUnloadPattern(void* hPfw);
PfwStatus zkPfwGssGetLastPattern(void* hPfw, const wchar_t* pwszDirectory, const wchar_t* pwszPatternName,
                                 wchar_t* out, PfwCount* pSize);
PfwStatus zkPfwGssSetLeavePatternCount(void* hPfw, const wchar_t* pwszDirectory, const wchar_t* unused,
                                       int count);

/* [service] Asks for the name of the virus that the service reports. On entry *pSize is the room in `buffer`,
   in bytes; on return it is the service's size of the name. The name is cut to fit with its terminator, and
   the rest of the room is zeroed. With a NULL buffer, or no room, only the size is returned; as for a [list],
   set *pSize to 0 then. Room of 2 GiB or more is an invalid parameter; within 104 bytes below that it gives
   PFW_ERR_NO_MEMORY. */
PfwStatus zkPfwGssGetVirusName(void* hPfw, char* buffer, PfwCount* pSize);

/* [service] Set and read the limit on the number of exception rules. */
PfwStatus zkPfwGssSetExceptLimit(void* hPfw, PfwWord limit);
PfwStatus zkPfwGssGetExceptLimit(void* hPfw, PfwWord* pwLimit);

/* [service] Add an exception rule, whose Type must be PFW_RULE_GSS_EXCEPTION, and delete a range of them. The
   service defines `value` and the bounds. */
PfwStatus zkPfwGssAddExceptRule(void* hPfw, PfwWord value, const PfwRule* pGssRule);
PfwStatus zkPfwGssDeleteExceptRuleRange(void* hPfw, PfwWord first, PfwWord last);

/* Sti and Teredo */

/* [service] Set and read the STI switch, and clear the feature's records. */
PfwStatus zkPfwStiEnable(void* hPfw, PfwBool on);
PfwStatus zkPfwStiIsEnabled(void* hPfw, PfwBool* pbEnable);
PfwStatus zkPfwStiClear(void* hPfw);

/* [service] [list] The STI records. */
PfwStatus zkPfwStiGetInfo(void* hPfw, PfwStiInfo* buffer, PfwCount* pSize);

/* [service] Set and read the Teredo switch. The service defines `value`. Before Windows 7 both fail with
   PFW_ERR_UNSUPPORTED_OS. */
PfwStatus zkPfwTeredoSetEnable(void* hPfw, PfwBool on, PfwDword value);
PfwStatus zkPfwTeredoIsEnable(void* hPfw, PfwBool* pbEnable);

/* Queries of the service */

/* [service] [list] The network adapters that the service sees. */
PfwStatus zkPfwGetAdapterInfo(void* hPfw, PfwAdapterInfo* buffer, PfwCount* pSize);

/* [service] [list] The addresses of one adapter of that list. */
PfwStatus zkPfwGetIPAddress(void* hPfw, const PfwAdapterInfo* pAdapterInfo, PfwIpAddress* out,
                            PfwCount* pSize);

/* [service] [list] The service's NBL list. */
PfwStatus zkPfwNblGetList(void* hPfw, PfwNblEntry* buffer, PfwCount* pSize);

/* [service] Reads the status of the driver, whose values the service defines. */
PfwStatus zkPfwGetDriverStatus(void* hPfw, PfwDword* pStatus);

/* [service] Set and read the switch and the level of the service's own debug log. */
PfwStatus zkPfwDebugLogSet(void* hPfw, PfwBool enable, PfwDword level);
PfwStatus zkPfwDebugLogGet(void* hPfw, PfwBool* pbEnable, PfwDword* pdwLevel);

/* Rules

   A function marked [hashes] completes the program of each application or Teredo rule before it passes the
   rule on (see PfwRuleProgram), with ZkHash.dll from the installation folder. It writes to the caller's
   record, which no other thread may use meanwhile, and what it wrote stays when a later step fails. A hash
   that cannot be computed stays all zero; the result is PFW_ERR_HASH_RECALC and nothing is passed on.

   A function marked [local] takes a NULL handle too. It then needs no running service and works on the rule
   folder through ZkPfwRul.dll from the installation folder; such calls take turns within the process. They
   fail with PFW_ERR_NOT_INSTALLED, PFW_ERR_FAILED when that library is unusable, or its own result. */

/* [service] [list] The indexes of all rule sets, and those of the active ones. */
PfwStatus zkPfwRulGetRuleSetIndex(void* hPfw, PfwWord* indexes, PfwCount* pSize);
PfwStatus zkPfwRulGetActiveRuleSet(void* hPfw, PfwWord* indexes, PfwCount* pSize);

/* [service] [local] Activates the `count` rule sets in `indexes`, which may be NULL when `count` is 0. A list
   of 2 GiB or more is an invalid parameter. */
PfwStatus zkPfwRulActivateRuleSet(void* hPfw, const PfwWord* indexes, PfwCount count);

/* [service] [hashes] Adds the rule set in the PFW_RULESET_SIZE(pRuleSet->RuleCount) bytes at pRuleSet, and
   stores the index that the service gave it in pRuleSet->Index. A negative RuleCount, or a set of 2 GiB or
   more, is an invalid parameter. */
PfwStatus zkPfwRulAddRuleSet(void* hPfw, PfwRuleSet* pRuleSet);

/* [service] Replaces a rule set. The record is as for zkPfwRulAddRuleSet, but no hash is computed. */
PfwStatus zkPfwRulEditRuleSet(void* hPfw, PfwWord ruleSet, const PfwRuleSet* pRuleSet);

/* [service] [list] Reads a rule set. *pSize counts rules, and pRuleSet has PFW_RULESET_SIZE(*pSize) bytes or
   is NULL. The header arrives as the service sent it, so its RuleCount may be more than the rules copied. */
PfwStatus zkPfwRulGetRuleSet(void* hPfw, PfwWord ruleSet, PfwRuleSet* pRuleSet, PfwCount* pSize);

/* [service] Deletes a rule set. */
PfwStatus zkPfwRulDeleteRuleSet(void* hPfw, PfwWord ruleSet);

/* The next six give PFW_ERR_INVALID_RULESET_INDEX for a `ruleSet` outside 1 to PFW_MAX_RULESET_INDEX, and all
   but zkPfwRulDelete give PFW_ERR_INVALID_RULE_INDEX for a `position` or `index` of 0. What a negative one
   means is up to the service. */

/* [service] [hashes] Adds a rule at `position`. A Teredo rule is an invalid parameter when its IpType or
   Direction is 2, its Action is not 1, 2 or 8, or one of its addresses is system macro 3, the local network.
   It also needs Teredo switched on, which takes one more request: PFW_ERR_FAILED when it is off, and
   PFW_ERR_TEREDO_STATUS when the switch cannot be read. */
PfwStatus zkPfwRulAdd(void* hPfw, PfwWord ruleSet, PfwShort position, PfwRule* pRule);

/* [service] [hashes] Adds a rule above all others of the set. */
PfwStatus zkPfwRulAddToTop(void* hPfw, PfwWord ruleSet, PfwRule* pRule);

/* [service] [local] [hashes] Adds a rule below all others of the set. Without a handle it can also fail with
   PFW_ERR_NO_BOTTOM_INDEX. */
PfwStatus zkPfwRulAddToBottom(void* hPfw, PfwWord ruleSet, PfwRule* pRule);

/* [service] [hashes] Replaces the rule at `index`. */
PfwStatus zkPfwRulEdit(void* hPfw, PfwWord ruleSet, PfwShort index, PfwRule* pRule);

/* [service] Reads the rule at `index` into *pRule. What *pRule held before goes to the service with the
   request, so initialise it. */
PfwStatus zkPfwRulGet(void* hPfw, PfwWord ruleSet, PfwShort index, PfwRule* pRule);

/* [service] Deletes the rule at `index`. The service defines `value`. */
PfwStatus zkPfwRulDelete(void* hPfw, PfwWord ruleSet, PfwWord index, PfwDword value);

/* [service] [local] Stores the 20 bytes of `hash` as the new hash of the program at `path`. With a handle the
   path is cut to PFW_MAX_PATH characters, NULL stands for the empty one, and every failure from the sending
   on becomes PFW_ERR_HASH_RECALC. Without a handle, that is the result when the update itself fails, and a
   NULL path is an invalid parameter. */
PfwStatus zkPfwRulUpdateHashValue(void* hPfw, const wchar_t* path, const PfwHash hash);

/* Versions */

/* [service] Fills *pInfo. With a NULL handle it needs no service and reads the versions from the disk: those
   of the drivers in the system's driver folder (of two filter drivers, the older), and those of ZkPfw.exe and
   the pattern files in the folder of the calling program. What is missing stays zero and is no failure. */
PfwStatus zkPfwGetVersionEx(void* hPfw, PfwVersionInfo* pInfo);

/* [service] The same, handing out Library, FilterDriver, Service and ZkfPattern. Each of the four pointers
   may be NULL, and none is written unless the result is PFW_OK. */
PfwStatus zkPfwGetVersion(void* hPfw, PfwByte library[6], PfwDriverVersion* pDriver, PfwFileVersion* pService,
                          PfwDword* pPattern);

/* IPv6 and the drivers

   A function marked [driver] needs no service: it talks to the driver through zkWfpApi.dll or zkGnxApi.dll
   from the installation folder. It fails with PFW_ERR_NOT_INSTALLED, PFW_ERR_FAILED when that library is
   unusable, or its own result. */

/* [service] Switches the hooking of IPv6 traffic. With a NULL handle it stores `enable` in the drivers'
   registry parameters instead, which takes an administrator's rights, and can fail with
   PFW_ERR_REGISTRY_WRITE. */
PfwStatus zkPfwIpv6Enable(void* hPfw, PfwBool enable);

/* [driver] Reads that switch: non-zero is on. A failure leaves *pbEnabled as it was. */
PfwStatus zkPfwIsIpv6Enabled(PfwBool* pbEnabled);

/* [driver] Sets *pStatus to PFW_PROTOCOL_IPV6 when IPv6 is hooked and Windows has TCP for it; else, and on a
   failure, to 0. */
PfwStatus zkPfwGetGnxProtocolStatus(PfwDword* pStatus);

/* [service], or [driver] with a NULL handle. Sets the drivers' debug level, whose values they define. */
PfwStatus zkPfwSetGnxDebugLog(void* hPfw, PfwDword level);

/* Network diagnostics

   These serve the firewall's helper class in the Network Diagnostics Framework. They need no service, and
   give PFW_ERR_UNSUPPORTED_OS before Windows 7. */

/* Run the helper class's executable with /regserver or /unregserver and wait up to 10 s for its end; its exit
   code is not looked at. PFW_ERR_FAILED when it cannot start, or still runs, in which case it is left to. */
PfwStatus zkPfwNdfInstall(const wchar_t* exePath);
PfwStatus zkPfwNdfUninstall(const wchar_t* exePath);

/* Stores one of the texts that the helper class shows; `kind` is a PFW_NDF value. A title is cut to 127
   characters and a description to 511. Takes an administrator's rights, and can fail with
   PFW_ERR_REGISTRY_WRITE. */
PfwStatus zkPfwNdfSetString(int kind, const wchar_t* text);

/* Installation state and protection */

/* Sets *pbInstalled to 1 when the service is registered with Windows and its folder is known, else to 0. Not
   being installed is no failure; PFW_ERR_SERVICE_CONTROL, with 0, means that Windows would not tell. */
PfwStatus zkPfwIsInstalled(PfwBool* pbInstalled);

/* Sets *pbRunning to 1 while the service runs, else to 0. Without an installation folder it is 0 and the
   result PFW_ERR_NOT_INSTALLED. */
PfwStatus zkPfwIsRunning(PfwBool* pbRunning);

/* Read and set the protection setting. Bit 0x1 guards the service against being stopped (see zkPfwSrvStop),
   bit 0x2 has it recovered before every start and open; the service defines the others.
   While the service runs both need a handle, and a NULL one gives PFW_ERR_INVALID_HANDLE. While it does not,
   pass NULL: a handle gives PFW_ERR_NOT_RUNNING or PFW_ERR_NOT_INSTALLED.
   The getter reads the registry. The setter is a [service] function when given a handle, and stores the value
   only after the service has accepted it; PFW_ERR_REGISTRY_WRITE means that it was not stored, though the
   running service has it. */
PfwStatus zkPfwGetSrvProtection(void* hPfw, PfwDword* pdwProtect);
PfwStatus zkPfwSetSrvProtection(void* hPfw, PfwDword protect);

/* Stores the texts with which the next installation registers the firewall in the Windows Security Center.
   NULL or an empty text keeps the stored one. A company or product of more than 255 characters, or a version
   of more than 31, is stored but the default is shown. PFW_ERR_REGISTRY_WRITE when any of the three could not
   be stored; the others then are. PFW_ERR_UNSUPPORTED_OS before Windows XP SP2. */
PfwStatus zkPfwSetWSCInfo(const PfwWideChar* company, const PfwWideChar* product, const PfwWideChar* version);

/* Service control

   These need an administrator's rights, and give PFW_ERR_SERVICE_CONTROL when the Service Control Manager
   refuses. They block the calling thread while they wait. Each wait of a start or stop lasts up to the
   registry's ServiceRetry times half a second, by default 5 minutes. Calls from several threads or processes
   are not made to take turns. Installing and uninstalling initialise COM on the calling thread for their own
   length, or use the apartment that it is in. */

/* Registers the service to start automatically as LocalSystem, in place of an existing one, which is stopped
   first. It does not start the service. The Security Center is told, but its failures do not count.
     exePath      the absolute path of an existing file, of at most 259 characters, in quotes or not. NULL or
                  empty: ZkPfw.exe beside the calling program. Its folder becomes the installation folder.
     serviceName, serviceDesc
                  the display name and the description, of at most 259 characters. NULL or empty: those given
                  last time, or the defaults.
   PFW_ERR_INVALID_INSTALL_PATH leaves the registration and the installation folder as they were. After
   PFW_ERR_SERVICE_CONTROL the old registration may be gone. PFW_ERR_REGISTRY_WRITE means that the service is
   registered but its folder was not stored. */
PfwStatus zkPfwSrvInstall(const PfwWideChar* exePath, const PfwWideChar* serviceName,
                          const PfwWideChar* serviceDesc);

/* Starts the service and waits until it runs: PFW_OK, or PFW_SRV_ALREADY_RUNNING. Fails with
   PFW_ERR_STOP_PENDING_TIMEOUT when an earlier stop does not end, and with PFW_ERR_START_TIMEOUT, after which
   the service may still come up.
   When the protection setting has bit 0x2, a vanished registration is first made again from the installation
   folder and the stored start type is applied. That fails with PFW_ERR_NOT_INSTALLED without a folder,
   PFW_ERR_INVALID_INSTALL_PATH without a ZkPfw.exe in it, and otherwise with PFW_ERR_RECOVER_FAILED. */
PfwStatus zkPfwSrvStart(void);

/* Asks the service to drop protection bit 0x1, which stays in the stored setting, then stops it whatever it
   answered and waits until it has stopped. Open handles stay open and reconnect after the next start.
   A service that cannot be reached, a stopped one too, gives PFW_ERR_CREATE_FAILED after about 10 s, and no
   stop is attempted. Further results: PFW_SRV_NOT_ACTIVE when Windows does not count the service as running,
   PFW_ERR_STOP_TIMEOUT and PFW_ERR_NO_MEMORY. */
PfwStatus zkPfwSrvStop(void);

/* Deletes the registration and then, as far as it can, the installation folder's entry, the protection
   setting, the start type and the firewall's entry in the Security Center. No file is deleted. Stop the
   service first: a running one runs on. When the service is not registered, nothing is changed and the result
   is PFW_ERR_SERVICE_CONTROL. */
PfwStatus zkPfwSrvUninstall(void);

/* Sets the start type (2 automatic, 3 on demand, 4 disabled) and stores it for recovery.
   PFW_ERR_REGISTRY_WRITE means that it was set but not stored. */
PfwStatus zkPfwSrvChangeStartType(PfwDword startType);

#ifdef __cplusplus
}
#endif

#endif
