#include "system/SidMembership.h"

#include "base/ErrorOut.h"
#include "system/Library.h"
#include "system/OsVersion.h"

using namespace ZkCommon;
using namespace ZkCommon::System;

bool CheckWellKnownSidMembership(bool* isMember, WELL_KNOWN_SID_TYPE type, DWORD* error)
{
    if (!isMember)
        return Report(error, ERROR_BAD_ARGUMENTS);
    *isMember = false;
    if (!IsOsVersionKind(OsVersionKind::Win2000OrLater) && HasOsVersionError())
        return Report(error, GetOsVersionError());

    Library::Base security;
    if (!security.Load("advapi32.dll", false, error))
        return false;
    decltype(&CreateWellKnownSid) createSid = nullptr;
    decltype(&CheckTokenMembership) checkMembership = nullptr;
    if (!security.Bind(createSid, "CreateWellKnownSid") ||
        !security.Bind(checkMembership, "CheckTokenMembership"))
        return Report(error, ERROR_INVALID_HANDLE);

    alignas(SID) BYTE sid[SECURITY_MAX_SID_SIZE];
    DWORD size = sizeof(sid);
    BOOL member = FALSE;
    if (!createSid(type, nullptr, sid, &size) || !checkMembership(nullptr, sid, &member))
        return ReportLastError(error);
    *isMember = member;
    return Report(error, ERROR_SUCCESS);
}
