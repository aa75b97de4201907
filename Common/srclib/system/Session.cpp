#include "system/Session.h"

#include "base/ErrorOut.h"
#include "system/Library.h"
#include "system/OsVersion.h"

namespace ZkCommon::System {

namespace {

constexpr DWORD kServiceSessionId = 0;

} // namespace

bool GetCurrentSessionId(DWORD* sessionId, DWORD* error)
{
    *sessionId = kUnknownSessionId;
    if (!IsOsVersionKind(OsVersionKind::Win2000OrLater) && HasOsVersionError())
        return Report(error, GetOsVersionError());

    Library::Base kernel;
    if (!kernel.Load("kernel32.dll", false, error))
        return false;
    decltype(&ProcessIdToSessionId) processIdToSessionId = nullptr;
    if (!kernel.Bind(processIdToSessionId, "ProcessIdToSessionId"))
        return Report(error, ERROR_INVALID_HANDLE);

    DWORD id = kUnknownSessionId;
    if (!processIdToSessionId(GetCurrentProcessId(), &id))
        return ReportLastError(error);
    *sessionId = id;
    return Report(error, ERROR_SUCCESS);
}

bool IsServiceSession(bool* isService, DWORD* error)
{
    DWORD id = kUnknownSessionId;
    const bool known = GetCurrentSessionId(&id, error);
    *isService = known && id == kServiceSessionId;
    return known;
}

bool IsInteractiveSession(bool* isInteractive, DWORD* error)
{
    bool isService = false;
    const bool known = IsServiceSession(&isService, error);
    *isInteractive = known && !isService;
    return known;
}

bool IsSessionStub(bool* answer, DWORD* error)
{
    *answer = false;
    return Report(error, ERROR_SUCCESS);
}

} // namespace ZkCommon::System
