#include "scm/ServiceConfig.h"

int Scm::ExplainLockFailure(const UniqueService& manager)
{
    if (GetLastError() != ERROR_SERVICE_DATABASE_LOCKED)
        return kScmLockFailed;

    constexpr DWORD kOwnerNameBytes = 256;
    constexpr DWORD kBytes = sizeof(QUERY_SERVICE_LOCK_STATUSA) + kOwnerNameBytes;
    const ZkCommon::UniqueLocal<QUERY_SERVICE_LOCK_STATUSA*> status(
        static_cast<QUERY_SERVICE_LOCK_STATUSA*>(LocalAlloc(LPTR, kBytes)));
    if (!status)
        return kScmLockStatusNoMemory;
    DWORD needed = 0;
    if (!QueryServiceLockStatusA(manager.Get(), status.Get(), kBytes, &needed))
        return kScmLockStatusFailed;
    return status->fIsLocked ? kScmDatabaseLocked : kScmDatabaseWasLocked;
}

int Scm::SetDescription(SC_HANDLE service, const char* entry, void* record)
{
    // The bare name searches no folder: this module imports the library, so it is loaded already.
    const ZkCommon::UniqueModule library(LoadLibraryA("Advapi32.dll"));
    if (!library)
        return kScmChangeFailed;
    const auto change = reinterpret_cast<decltype(&ChangeServiceConfig2W)>(
        reinterpret_cast<void*>(GetProcAddress(library.Get(), entry)));
    if (!change)
        return kScmDescribeUnavailable;
    return change(service, SERVICE_CONFIG_DESCRIPTION, record) ? kScmDone : kScmDescribeFailed;
}

int ChangeServiceStartTypeW(const wchar_t* name, DWORD startType)
{
    return Scm::ChangeConfig(name, startType, nullptr);
}

int ChangeServiceDescriptionW(const wchar_t* name, const wchar_t* description)
{
    return Scm::ChangeDescription(name, description);
}
