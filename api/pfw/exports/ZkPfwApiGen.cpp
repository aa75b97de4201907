#include "ZkPfwApi.h"

#include "FirewallSettings.h"
#include "PfwHelpers.h"
#include "PfwServiceCtrl.h"
#include "ServicePresence.h"
#include "handles/ZkPfwApiCom.h"
#include "local/Diagnostics.h"
#include "local/Drivers.h"
#include "local/Ipv6Probe.h"
#include "local/VersionInfo.h"
#include "wire/PfwLists.h"
#include "wire/PfwSettings.h"

#include <algorithm>

namespace {

PfwStatus StoreProtection(const ServiceCall& call, DWORD protect)
{
    if (WriteSetting(L"Protection", protect))
        return PFW_OK;
    return call.Fail(PFW_ERR_REGISTRY_WRITE,
                     R"(Write Registry:\HKEY_LOCAL_MACHINE\software\Corvane\KLD\PFW\Protect, fail)");
}

} // namespace

PfwStatus zkPfwGetAdapterInfo(void* hPfw, PfwAdapterInfo* buffer, PfwCount* pSize)
{
    return RunExport("zkPfwGetAdapterInfo", hPfw, [&](ServiceCall& call) {
        if (!pSize)
            return call.Refuse("pSize == NULL");
        return call.RequestList(
            PfwApiCode::GetAdapterInfo, kAdapterList, *pSize, {}, [&](PfwConstBytes reply) {
                if (PfwCount total = 0; ReadRecord(reply, kAdapterList.countOffset, total))
                    LogTrace("zkPfwGetAdapterInfo nNum(%d)", static_cast<int>(total));
                return ReadList(reply, kAdapterList, buffer, *pSize);
            });
    });
}

PfwStatus zkPfwGetIPAddress(void* hPfw, const PfwAdapterInfo* pAdapterInfo, PfwIpAddress* out,
                            PfwCount* pSize)
{
    return RunExport("zkPfwGetIPAddress", hPfw, [&](ServiceCall& call) {
        if (!pAdapterInfo || !pSize)
            return call.Refuse("pAdapterInfo = NULL or pSize = NULL");
        return call.QueryList(PfwApiCode::GetIPAddress, kAddressList, out, *pSize, BytesOf(*pAdapterInfo));
    });
}

PfwStatus zkPfwGetDriverStatus(void* hPfw, PfwDword* pStatus)
{
    return RunExport("zkPfwGetDriverStatus", hPfw, [&](ServiceCall& call) {
        if (!pStatus)
            return call.Refuse("pStatus is NULL");
        return call.Query(PfwApiCode::GetDriverStatus, *pStatus);
    });
}

PfwStatus zkPfwNblGetList(void* hPfw, PfwNblEntry* buffer, PfwCount* pSize)
{
    return RunExport("zkPfwNblGetLsit", hPfw, [&](ServiceCall& call) {
        if (!pSize)
            return call.Refuse("pSize == NULL");
        return call.QueryList(PfwApiCode::NblGetList, kNblList, buffer, *pSize);
    });
}

PfwStatus zkPfwDebugLogSet(void* hPfw, PfwBool enable, PfwDword level)
{
    return RunUngatedExport("zkPfwDebugLogSet", hPfw, [&](ServiceCall& call) {
        if (const PfwStatus status = hPfw ? call.Gate() : PFW_ERR_INVALID_HANDLE; status != PFW_OK)
            return status;
        return call.Send(PfwApiCode::DebugLogSet, PfwServiceLogSettings{.on = enable, .level = level});
    });
}

PfwStatus zkPfwDebugLogGet(void* hPfw, PfwBool* pbEnable, PfwDword* pdwLevel)
{
    return RunUngatedExport("zkPfwDebugLogGet", hPfw, [&](ServiceCall& call) {
        if (!pbEnable)
            return call.Refuse("pbEnable is NULL");
        if (!pdwLevel)
            return call.Refuse("pdwLevel is NULL");
        if (const PfwStatus status = hPfw ? call.Gate() : PFW_ERR_INVALID_HANDLE; status != PFW_OK)
            return status;
        return call.Send(PfwApiCode::DebugLogGet, PfwServiceLogSettings{}, [&](PfwConstBytes reply) {
            PfwServiceLogSettings settings;
            if (!ReadRecord(reply, 0, settings))
                return false;
            *pbEnable = settings.on;
            *pdwLevel = settings.level;
            return true;
        });
    });
}

PfwStatus zkPfwIsInstalled(PfwBool* pbInstalled)
{
    return RunUngatedExport("zkPfwIsInstalled", nullptr, [&](ServiceCall& call) -> PfwStatus {
        if (!pbInstalled)
            return PFW_ERR_INVALID_PARAMETER;
        const PfwStatus status = IsServiceInstalledEx();
        *pbInstalled = status == PFW_OK;
        return call.FinishShowing(*pbInstalled, status == PFW_ERR_NOT_INSTALLED ? PFW_OK : status);
    });
}

PfwStatus zkPfwIsRunning(PfwBool* pbRunning)
{
    return RunUngatedExport("zkPfwIsRunning", nullptr, [&](ServiceCall& call) -> PfwStatus {
        if (!pbRunning)
            return PFW_ERR_INVALID_PARAMETER;
        const PfwStatus installed = IsServiceInstalled();
        *pbRunning = installed == PFW_OK && IsPfwServiceRunning() == PFW_OK;
        return installed == PFW_OK ? call.FinishShowing(*pbRunning, PFW_OK) : installed;
    });
}

PfwStatus zkPfwGetSrvProtection(void* hPfw, PfwDword* pdwProtect)
{
    return RunUngatedExport("zkPfwGetSrvProtection", hPfw, [&](ServiceCall& call) -> PfwStatus {
        if (!pdwProtect)
            return call.Refuse("pdwProtect is NULL");
        if (!hPfw && IsPfwServiceRunning() == PFW_OK)
            return PFW_ERR_INVALID_HANDLE;
        if (const PfwStatus status = hPfw ? call.Gate() : PFW_OK; status != PFW_OK)
            return status;
        *pdwProtect = GetProtectionFlags();
        return hPfw ? call.Finish(PFW_OK) : PFW_OK;
    });
}

PfwStatus zkPfwSetSrvProtection(void* hPfw, PfwDword protect)
{
    return RunUngatedExport("zkPfwSetSrvProtection", hPfw, [&](ServiceCall& call) -> PfwStatus {
        if (!hPfw)
            return IsPfwServiceRunning() == PFW_OK ? PFW_ERR_INVALID_HANDLE : StoreProtection(call, protect);
        PfwStatus status = call.Gate();
        if (status == PFW_OK)
            status = call.Send(PfwApiCode::SetSrvProtection, protect);
        return status == PFW_OK ? StoreProtection(call, protect) : status;
    });
}

PfwStatus zkPfwSetWSCInfo(const PfwWideChar* company, const PfwWideChar* product, const PfwWideChar* version)
{
    return RunUngatedExport({"zkPfwSetWSCInfo", "Exit zkPfwSetWSCInfo"}, nullptr, [&](ServiceCall& call) {
        if (!IsXpSp2OrLater())
            return call.Fail(PFW_ERR_UNSUPPORTED_OS, "This platform is not XP SP2 or later");
        bool stored = WriteSettingIfGiven(L"CompanyName", company);
        stored &= WriteSettingIfGiven(L"ProductName", product);
        stored &= WriteSettingIfGiven(L"ProductVersion", version);
        return call.Finish(stored ? PFW_OK : PFW_ERR_REGISTRY_WRITE);
    });
}

PfwStatus zkPfwGetVersionEx(void* hPfw, PfwVersionInfo* pInfo)
{
    return RunUngatedExport("zkPfwGetVersionEx", hPfw, [&](ServiceCall& call) {
        if (!pInfo)
            return call.Refuse("All paramters are NULL");
        if (!hPfw) {
            *pInfo = ReadVersionsFromDisk();
            return call.Finish(PFW_OK);
        }
        const PfwStatus status = call.Gate();
        return status != PFW_OK ? status : call.Query(PfwApiCode::GetVersionInfo, *pInfo);
    });
}

PfwStatus zkPfwGetVersion(void* hPfw, PfwByte library[6], PfwDriverVersion* pDriver, PfwFileVersion* pService,
                          PfwDword* pPattern)
{
    return RunUngatedExport("zkPfwGetVersion", hPfw, [&](ServiceCall& call) {
        PfwVersionInfo info{};
        if (const PfwStatus status = zkPfwGetVersionEx(hPfw, &info))
            return call.Fail(status, "zkPfwGetVersionEx() failed (%d)", status);
        if (library)
            std::ranges::copy(info.Library, library);
        if (pDriver)
            *pDriver = info.FilterDriver;
        if (pService)
            *pService = info.Service;
        if (pPattern)
            *pPattern = info.ZkfPattern;
        return call.Finish(PFW_OK);
    });
}

PfwStatus zkPfwIpv6Enable(void* hPfw, PfwBool enable)
{
    return RunHandleOptionalExport("zkPfwIpv6Enable", hPfw, [&](ServiceCall& call) {
        return hPfw ? call.Send(PfwApiCode::Ipv6Enable, enable) : call.Finish(WriteDriverIpv6Hook(enable));
    });
}

PfwStatus zkPfwIsIpv6Enabled(PfwBool* pbEnabled)
{
    return RunUngatedExport({"zkPfwIsIpv6Installed", "Exit zkPfwIsIpv6Installed"}, nullptr,
                            [&](ServiceCall& call) {
                                return pbEnabled ? call.FinishOnSuccess(ReadDriverIpv6Hook(*pbEnabled))
                                                 : PFW_ERR_INVALID_PARAMETER;
                            });
}

PfwStatus zkPfwGetGnxProtocolStatus(PfwDword* pStatus)
{
    const ExportText text("zkPfwGetGnxProtocolStatus", "Exit zkPfwGetGnxProtocolStatus (0x%08X)");
    return RunUngatedExport(text, nullptr, [&](ServiceCall& call) -> PfwStatus {
        if (!pStatus)
            return PFW_ERR_INVALID_PARAMETER;
        *pStatus = 0;
        PfwBool hooked = FALSE;
        if (const PfwStatus status = zkPfwIsIpv6Enabled(&hooked))
            return status;
        if (hooked && IsIpv6TcpProviderInstalled())
            *pStatus |= PFW_PROTOCOL_IPV6;
        return call.FinishShowing(static_cast<int>(*pStatus), PFW_OK);
    });
}

PfwStatus zkPfwSetGnxDebugLog(void* hPfw, PfwDword level)
{
    const ExportText text("zkPfwSetGnxDebugLog", "Exit zkPfwSetGnxDebugLog");
    return RunHandleOptionalExport(text, hPfw, [&](ServiceCall& call) {
        return hPfw ? call.Send(PfwApiCode::SetGnxDebugLog, level)
                    : call.FinishOnSuccess(SetDriverDebugLevel(level));
    });
}

PfwStatus zkPfwNdfInstall(const wchar_t* exePath)
{
    return CatchAll([&] { return InstallDiagnosticsHelper(exePath); });
}

PfwStatus zkPfwNdfUninstall(const wchar_t* exePath)
{
    return CatchAll([&] { return UninstallDiagnosticsHelper(exePath); });
}

PfwStatus zkPfwNdfSetString(int kind, const wchar_t* text)
{
    return CatchAll([&] { return SetDiagnosticsText(kind, text); });
}
