// Single operations on one service, named by its key name. Each opens the Service Control Manager itself,
// closes what it opened, and leaves the reason of a failure in the thread's last error.
#pragma once

#include "ZkPfwTypes.h"
#include "base/Win32.h"

constexpr int kScmDone = 1;

// Failures of the status queries.
constexpr int kScmQueryFailed = -1;

// Failures of the installations.
constexpr int kScmInstallNoManager = -1;
constexpr int kScmCreateFailed = -2;
constexpr int kScmDeleteFailed = -3;
constexpr int kScmEveryCreateFailed = -4;

// Failures of the configuration changes.
constexpr int kScmChangeNoManager = -10;
constexpr int kScmLockFailed = -11;
constexpr int kScmLockStatusNoMemory = -12;
constexpr int kScmLockStatusFailed = -13;
constexpr int kScmDatabaseLocked = -14;
constexpr int kScmDatabaseWasLocked = -15;
constexpr int kScmChangeNoService = -16;
constexpr int kScmChangeFailed = -17;
constexpr int kScmDescribeFailed = -18;
constexpr int kScmDescribeUnavailable = -19;

// 1 when the service opens with that access, else 0. The last needs `error` and puts the reason there.
int CanAccessServiceA(const char* name, DWORD access);
int CanAccessServiceW(const wchar_t* name, DWORD access);
int CanAccessServiceEx(const wchar_t* name, DWORD access, DWORD* error);

// kScmDone, or kScmQueryFailed with state 0.
int GetServiceStatus(const char* name, DWORD* state);

// 1, 0 or kScmQueryFailed.
int IsServiceStateRunning(const char* name);
int IsServiceStateStopped(const char* name);

// A change holds the lock of the service database, and fails at once when another program has it.
int ChangeServiceDependencyA(const char* name, const char* dependencies);
int ChangeServiceStartTypeA(const char* name, DWORD startType);
int ChangeServiceStartTypeW(const wchar_t* name, DWORD startType);
int ChangeServiceDescriptionA(const char* name, const char* description);
int ChangeServiceDescriptionW(const wchar_t* name, const wchar_t* description);

// Registers a service that runs as LocalSystem. An existing one is stopped and deleted first, and is gone
// even when the new one cannot be created.
int InstallServiceA(DWORD serviceType, const char* name, const char* displayName, const char* imagePath,
                    DWORD startType, const char* dependencies, const char* loadOrderGroup);
int InstallServiceW(DWORD serviceType, const wchar_t* name, const wchar_t* displayName,
                    const wchar_t* imagePath, DWORD startType, const wchar_t* dependencies,
                    const wchar_t* loadOrderGroup);

// One attempt, which replaces nothing.
int CreateAutoStartServiceA(DWORD serviceType, const char* name, const char* displayName,
                            const char* imagePath, DWORD ignoredStartType, const char* dependencies,
                            const char* loadOrderGroup);

// 1 when the service is deleted or will be when it stops, else 0.
int RemoveServiceA(const char* name);
int RemoveServiceW(const wchar_t* name);

// PFW_OK, PFW_SRV_ALREADY_RUNNING or PFW_SRV_NOT_ACTIVE, or PFW_ERR_SERVICE_CONTROL. PFW_OK says that the
// request was accepted: the wait of up to 15 seconds may end before the service has got there.
PfwStatus StartServiceAndWait(const char* name);
PfwStatus StopServiceAndWait(const char* name);

constexpr int kNoTimeLimit = -1;

// Waits until the service has the state, stops making progress, or the time is up (last error
// ERROR_TIMEOUT). FALSE only when a query fails; `status` tells how far the service got.
BOOL WaitForServiceState(SC_HANDLE service, DWORD desiredState, SERVICE_STATUS* status, int timeoutMs);
