#include "support/ScopedService.h"

#include "base/Owner.h"
#include "support/Eventually.h"

#include <gtest/gtest.h>

namespace {

using UniqueService = ZkCommon::Owner<SC_HANDLE, CloseServiceHandle>;

UniqueService OpenFirewallService()
{
    const UniqueService manager(OpenSCManagerW(nullptr, nullptr, SC_MANAGER_ALL_ACCESS));
    return UniqueService(OpenServiceW(manager.Get(), L"ZkPfw", SERVICE_ALL_ACCESS));
}

std::wstring TextOrEmpty(const wchar_t* text)
{
    return text ? text : L"";
}

} // namespace

ScopedService::ScopedService() : m_executable(m_folder.CopyIn(BesideHost("ZkPfw.exe")))
{
    Remove();
}

ScopedService::~ScopedService()
{
    Remove();
    // The file cannot be deleted until the process has ended.
    EXPECT_TRUE(Eventually([&] { return DeleteFileW(m_executable.c_str()) || !exists(m_executable); }));
}

DWORD ScopedService::State() const
{
    SERVICE_STATUS_PROCESS status{};
    DWORD needed = 0;
    if (const UniqueService service = OpenFirewallService())
        QueryServiceStatusEx(service.Get(), SC_STATUS_PROCESS_INFO, reinterpret_cast<BYTE*>(&status),
                             sizeof status, &needed);
    return status.dwCurrentState;
}

ScopedService::Config ScopedService::ReadConfig() const
{
    constexpr DWORD kLargestRecord = 8192;
    std::vector<BYTE> configBytes(kLargestRecord), descriptionBytes(kLargestRecord);
    auto* const stored = reinterpret_cast<QUERY_SERVICE_CONFIGW*>(configBytes.data());
    DWORD needed = 0;
    const UniqueService service = OpenFirewallService();
    if (!service || !QueryServiceConfigW(service.Get(), stored, kLargestRecord, &needed) ||
        !QueryServiceConfig2W(service.Get(), SERVICE_CONFIG_DESCRIPTION, descriptionBytes.data(),
                              kLargestRecord, &needed))
        throw std::runtime_error("cannot read the service's configuration");

    Config config{
        stored->dwServiceType,
        stored->dwStartType,
        stored->dwErrorControl,
        TextOrEmpty(stored->lpBinaryPathName),
        TextOrEmpty(stored->lpDisplayName),
        TextOrEmpty(reinterpret_cast<SERVICE_DESCRIPTIONW*>(descriptionBytes.data())->lpDescription),
        TextOrEmpty(stored->lpServiceStartName),
        TextOrEmpty(stored->lpLoadOrderGroup),
        {}};

    // Wine leaves the dependencies out of its answer.
    wchar_t dependencies[MAX_PATH] = {};
    DWORD size = sizeof dependencies;
    RegGetValueW(HKEY_LOCAL_MACHINE, L"System\\CurrentControlSet\\Services\\ZkPfw", L"DependOnService",
                 RRF_RT_REG_MULTI_SZ, nullptr, dependencies, &size);
    for (const wchar_t* name = dependencies; *name; name += wcslen(name) + 1)
        config.dependencies.emplace_back(name);
    return config;
}

void ScopedService::Remove() const
{
    EXPECT_TRUE(Eventually([&] {
        const DWORD state = State();
        SERVICE_STATUS status{};
        if (state == SERVICE_RUNNING)
            ControlService(OpenFirewallService().Get(), SERVICE_CONTROL_STOP, &status);
        else if (state == SERVICE_STOPPED)
            DeleteService(OpenFirewallService().Get());
        return state == 0;
    }));
}
