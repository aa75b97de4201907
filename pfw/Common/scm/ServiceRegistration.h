// Creating, replacing and deleting a service's registration, for names of either width.
#pragma once

#include "scm/ServiceConnection.h"
#include "scm/ServiceHelpers.h"

#include <type_traits>

namespace Scm {

template <typename Char>
struct Registration {
    DWORD serviceType;
    const Char* name;
    const Char* displayName;
    const Char* imagePath;
    DWORD startType;
    const Char* dependencies;
    const Char* loadOrderGroup;
};

constexpr DWORD kRemovalPollMs = 500;

// Asks the service to stop and waits, for a limited time, while the stop is pending.
void StopForRemoval(SC_HANDLE service);

// True also when the deletion was asked for before and is still pending.
bool Delete(SC_HANDLE service);

template <typename Char>
bool Create(const UniqueService& manager, const Registration<Char>& wanted)
{
    const auto createWith = [&](auto create) {
        return UniqueService(create(manager.Get(), wanted.name, wanted.displayName, SERVICE_ALL_ACCESS,
                                    wanted.serviceType, wanted.startType, SERVICE_ERROR_NORMAL,
                                    wanted.imagePath, wanted.loadOrderGroup, nullptr, wanted.dependencies,
                                    nullptr, nullptr));
    };
    if constexpr (std::is_same_v<Char, wchar_t>)
        return bool(createWith(CreateServiceW));
    else
        return bool(createWith(CreateServiceA));
}

template <typename Char>
int Install(const Registration<Char>& wanted)
{
    constexpr int kVanishPolls = 6;
    constexpr int kCreateAttempts = 101;
    constexpr DWORD kCreatePauseMs = 100;

    const UniqueService manager = OpenManager(SC_MANAGER_ALL_ACCESS);
    if (!manager)
        return kScmInstallNoManager;

    if (UniqueService old = Open(manager, wanted.name, SERVICE_ALL_ACCESS)) {
        StopForRemoval(old.Get());
        if (!Delete(old.Get()))
            return kScmDeleteFailed;
        // A deleted service stays until the last handle to it is closed, in any process.
        old.Reset();
        for (int poll = 0; poll < kVanishPolls && Open(manager, wanted.name, SERVICE_ALL_ACCESS); ++poll)
            Sleep(kRemovalPollMs);
    }

    for (int attempt = 0; attempt < kCreateAttempts; ++attempt) {
        if (Create(manager, wanted))
            return kScmDone;
        Sleep(kCreatePauseMs);
    }
    return kScmEveryCreateFailed;
}

template <typename Char>
bool Remove(const Char* name)
{
    const Connection service(SC_MANAGER_ALL_ACCESS, name, SERVICE_ALL_ACCESS);
    return service && Delete(service.Get());
}

} // namespace Scm
