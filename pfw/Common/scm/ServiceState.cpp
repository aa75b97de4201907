#include "scm/ServiceConnection.h"
#include "scm/ServiceHelpers.h"

namespace {

constexpr int kTransitionTimeoutMs = 15000;
constexpr DWORD kProgressPollMs = 100;

} // namespace

int CanAccessServiceW(const wchar_t* name, DWORD access)
{
    return bool(Scm::Connection(GENERIC_READ, name, access));
}

int CanAccessServiceEx(const wchar_t* name, DWORD access, DWORD* error)
{
    if (!error)
        return 0;
    const Scm::UniqueService manager(OpenSCManagerW(nullptr, nullptr, GENERIC_READ));
    const bool opens = manager && Scm::Open(manager, name, access);
    *error = opens ? ERROR_SUCCESS : GetLastError();
    return opens;
}

int GetServiceStatus(const char* name, DWORD* state)
{
    *state = 0;
    const Scm::Connection service(GENERIC_READ, name, GENERIC_READ);
    SERVICE_STATUS status{};
    if (!service || !QueryServiceStatus(service.Get(), &status))
        return kScmQueryFailed;
    *state = status.dwCurrentState;
    return kScmDone;
}

static int IsServiceState(const char* name, DWORD expected)
{
    DWORD state = 0;
    return GetServiceStatus(name, &state) == kScmDone ? state == expected : kScmQueryFailed;
}

int IsServiceStateRunning(const char* name)
{
    return IsServiceState(name, SERVICE_RUNNING);
}

int IsServiceStateStopped(const char* name)
{
    return IsServiceState(name, SERVICE_STOPPED);
}

PfwStatus StartServiceAndWait(const char* name)
{
    const Scm::Connection service(GENERIC_READ, name, SERVICE_ALL_ACCESS);
    if (!service)
        return PFW_ERR_SERVICE_CONTROL;
    if (!StartServiceA(service.Get(), 0, nullptr))
        return GetLastError() == ERROR_SERVICE_ALREADY_RUNNING ? PFW_SRV_ALREADY_RUNNING
                                                               : PFW_ERR_SERVICE_CONTROL;
    SERVICE_STATUS status{};
    WaitForServiceState(service.Get(), SERVICE_RUNNING, &status, kTransitionTimeoutMs);
    return PFW_OK;
}

PfwStatus StopServiceAndWait(const char* name)
{
    const Scm::Connection service(GENERIC_READ, name, GENERIC_READ | GENERIC_EXECUTE);
    if (!service)
        return PFW_ERR_SERVICE_CONTROL;
    SERVICE_STATUS status{};
    if (!ControlService(service.Get(), SERVICE_CONTROL_STOP, &status))
        return GetLastError() == ERROR_SERVICE_NOT_ACTIVE ? PFW_SRV_NOT_ACTIVE : PFW_ERR_SERVICE_CONTROL;
    return WaitForServiceState(service.Get(), SERVICE_STOPPED, &status, kTransitionTimeoutMs)
               ? PFW_OK
               : PFW_ERR_SERVICE_CONTROL;
}

BOOL WaitForServiceState(SC_HANDLE service, DWORD desiredState, SERVICE_STATUS* status, int timeoutMs)
{
    const DWORD start = GetTickCount();
    // No service has state 0, so the first answer always counts as progress.
    SERVICE_STATUS previous{};
    while (QueryServiceStatus(service, status)) {
        if (status->dwCurrentState == desiredState)
            return TRUE;
        if (timeoutMs != kNoTimeLimit && GetTickCount() - start > DWORD(timeoutMs)) {
            SetLastError(ERROR_TIMEOUT);
            return TRUE;
        }
        if (status->dwCurrentState == previous.dwCurrentState &&
            status->dwCheckPoint <= previous.dwCheckPoint)
            return TRUE;
        previous = *status;
        Sleep(kProgressPollMs);
    }
    return FALSE;
}
