#include "scm/ServiceRegistration.h"

void Scm::StopForRemoval(SC_HANDLE service)
{
    constexpr int kStopPolls = 600;

    SERVICE_STATUS status{};
    if (!ControlService(service, SERVICE_CONTROL_STOP, &status))
        return;
    for (int poll = 0; poll < kStopPolls; ++poll) {
        if (!QueryServiceStatus(service, &status) || status.dwCurrentState != SERVICE_STOP_PENDING)
            return;
        Sleep(kRemovalPollMs);
    }
}

bool Scm::Delete(SC_HANDLE service)
{
    return DeleteService(service) || GetLastError() == ERROR_SERVICE_MARKED_FOR_DELETE;
}

int InstallServiceW(DWORD serviceType, const wchar_t* name, const wchar_t* displayName,
                    const wchar_t* imagePath, DWORD startType, const wchar_t* dependencies,
                    const wchar_t* loadOrderGroup)
{
    return Scm::Install<wchar_t>(
        {serviceType, name, displayName, imagePath, startType, dependencies, loadOrderGroup});
}

int RemoveServiceW(const wchar_t* name)
{
    return Scm::Remove(name);
}
