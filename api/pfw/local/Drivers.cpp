#include "local/Drivers.h"

#include "DriverType.h"
#include "ServicePresence.h"
#include "local/GnxApi.h"
#include "storage/RegUtil.h"

namespace {

int Checked(const char* failureFormat, int result, LogSite site)
{
    if (result != 0)
        LogNotice({failureFormat, site}, result);
    return result;
}

// Runs `operation` on an open channel to the driver and gives the first failure.
template <typename Operation>
PfwStatus WithChannel(LogSite site, Operation operation)
{
    std::string folder;
    GetInstallPathA(folder);
    if (folder.empty())
        return PFW_ERR_NOT_INSTALLED;

    CGnxApi library;
    if (!library.Init(folder)) {
        LogNotice({"Failed to load zkGnxApi.dll", site});
        return PFW_ERR_FAILED;
    }
    if (const int opened =
            Checked("zkGnxChannelInitialize failed = %d", library.zkGnxChannelInitialize(), site))
        return opened;

    const int operated = operation(library);
    const int closed = Checked("zkGnxChannelFinalize failed = %d", library.zkGnxChannelFinalize(), site);
    return operated != 0 ? operated : closed;
}

bool WriteHookIpv6(const wchar_t* driver, PfwBool enable)
{
    const std::wstring key =
        std::wstring(L"SYSTEM\\CurrentControlSet\\Services\\") + driver + L"\\Parameters";
    return RegUtil::WriteDwordW(HKEY_LOCAL_MACHINE, key.c_str(), L"HookIpv6", static_cast<DWORD>(enable));
}

} // namespace

PfwStatus ReadDriverIpv6Hook(PfwBool& hooked, LogSite site)
{
    DWORD value = 0;
    const PfwStatus status = WithChannel(site, [&](const CGnxApi& library) {
        return Checked("zkGnxGetHookIpv6 failed = %d", library.zkGnxGetHookIpv6(&value), site);
    });
    if (status == PFW_OK)
        hooked = static_cast<PfwBool>(value);
    return status;
}

PfwStatus SetDriverDebugLevel(PfwDword level, LogSite site)
{
    return WithChannel(site, [&](const CGnxApi& library) {
        return Checked("zkGnxSetDbgfailed = %d", library.zkGnxSetDbg(level), site);
    });
}

PfwStatus WriteDriverIpv6Hook(PfwBool enable, LogSite site)
{
    if (GetDriverType() != DriverType::WLH) {
        LogNotice({L"write GNX registry (enable=%d)", site}, enable);
        return WriteHookIpv6(L"ZkGnx", enable) ? PFW_OK : PFW_ERR_REGISTRY_WRITE;
    }
    LogNotice({L"write LWF/WFP HookIPv6 registry (enable=%d)", site}, enable);
    const bool lwfWritten = WriteHookIpv6(L"ZkLwf", enable);
    const bool wfpWritten = WriteHookIpv6(L"ZkWfp", enable);
    return lwfWritten && wfpWritten ? PFW_OK : PFW_ERR_REGISTRY_WRITE;
}
