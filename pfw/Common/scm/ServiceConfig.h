// The configuration changes, for names of either width.
#pragma once

#include "scm/ServiceConnection.h"
#include "scm/ServiceHelpers.h"

#include <type_traits>

namespace Scm {

// The result of a change whose LockServiceDatabase has just failed.
int ExplainLockFailure(const UniqueService& manager);

// Runs `change` on the open service while the service database is locked.
template <typename Char, typename Change>
int ChangeUnderLock(const Char* name, Change change)
{
    const UniqueService manager = OpenManager(SC_MANAGER_ALL_ACCESS);
    if (!manager)
        return kScmChangeNoManager;
    const ZkCommon::Owner<SC_LOCK, UnlockServiceDatabase> lock(LockServiceDatabase(manager.Get()));
    if (!lock)
        return ExplainLockFailure(manager);
    const UniqueService service = Open(manager, name, SERVICE_CHANGE_CONFIG);
    return service ? change(service.Get()) : kScmChangeNoService;
}

// SERVICE_NO_CHANGE and null leave a setting as it is.
template <typename Char>
int ChangeConfig(const Char* name, DWORD startType, const char* dependencies)
{
    return ChangeUnderLock(name, [&](SC_HANDLE service) {
        return ChangeServiceConfigA(service, SERVICE_NO_CHANGE, startType, SERVICE_NO_CHANGE, nullptr,
                                    nullptr, nullptr, dependencies, nullptr, nullptr, nullptr)
                   ? kScmDone
                   : kScmChangeFailed;
    });
}

// `entry` names the form of ChangeServiceConfig2 that takes `record`.
int SetDescription(SC_HANDLE service, const char* entry, void* record);

template <typename Char>
int ChangeDescription(const Char* name, const Char* description)
{
    constexpr bool wide = std::is_same_v<Char, wchar_t>;
    std::conditional_t<wide, SERVICE_DESCRIPTIONW, SERVICE_DESCRIPTIONA> record{
        const_cast<Char*>(description)};
    return ChangeUnderLock(name, [&](SC_HANDLE service) {
        return SetDescription(service, wide ? "ChangeServiceConfig2W" : "ChangeServiceConfig2A", &record);
    });
}

} // namespace Scm
