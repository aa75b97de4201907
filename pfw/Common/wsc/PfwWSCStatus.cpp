#include "wsc/PfwWSCStatus.h"

#include "FirewallSettings.h"
#include "ReportedVersion.h"
#include "log/Log.h"
#include "utility/FileVersion.h"
#include "wsc/PfwWMIStatus.h"
#include "wsc/ProductInfo.h"
#include "wsc/WscInterfaces.h"

namespace {

constexpr wchar_t kRegisteredSetting[] = L"WscComRegistered";

// Runs `work` on the status object and its first interface, with COM initialised.
template <typename Work>
HRESULT WithStatusObject(Work work)
{
    HRESULT result = CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    const ComScope com(result);
    LogError("CoInitializeEx : ret = %X", result);

    UniqueCom<IUnknown> object;
    result = CoCreateInstance(kWscStatusClass, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown,
                              reinterpret_cast<void**>(object.Put()));
    if (FAILED(result)) {
        LogError("Failed CoCreateInstance IID_IWscFWStatus hr = %X", result);
        return result;
    }
    UniqueCom<IWscFWStatus> status;
    result = object->QueryInterface(kIidWscFWStatus, reinterpret_cast<void**>(status.Put()));
    if (FAILED(result)) {
        LogError("Failed QueryInterface IID_IWscFWStatus hr = %X", result);
        return result;
    }
    return work(*object.Get(), *status.Get());
}

HRESULT Register(IWscFWStatus& status)
{
    const WscProductInfo info = GetWscProductInfo();
    const UniqueBstr executable(SysAllocString(info.executable));
    const UniqueBstr name(SysAllocString(info.product));
    const HRESULT result = executable && name
                               ? status.Register(executable.Get(), name.Get(), FALSE, info.alertUser)
                               : E_OUTOFMEMORY;
    if (FAILED(result)) {
        Log(result == E_PENDING ? DebugLogLevel::Notice : DebugLogLevel::Error,
            "Failed pFwStatus->Register hr = %X", result);
        return result;
    }
    WriteSetting(kRegisteredSetting, TRUE);
    LogNotice("Set WscComRegistered true");
    return result;
}

HRESULT RegisterOnce()
{
    if (!IsVistaSp1OrLater()) {
        LogNotice("Not Vista SP1 and later, no need to Register Firewall");
        return S_OK;
    }
    const DWORD registered = ReadSetting(kRegisteredSetting, FALSE);
    LogNotice("WscComRegistered value is %d", registered);
    if (registered)
        return S_OK;
    // An installation from before the service pack may have left its WMI instance.
    UninstallFirewall();
    return WithStatusObject([](IUnknown&, IWscFWStatus& status) { return Register(status); });
}

HRESULT Unregister(IUnknown& /*object*/, IWscFWStatus& status)
{
    const HRESULT result = status.Unregister();
    if (FAILED(result)) {
        LogError("Failed pFwStatus->Unregister hr = %X", result);
        return result;
    }
    WriteSetting(kRegisteredSetting, DWORD{FALSE});
    LogNotice("Set WscComRegistered false");
    return result;
}

HRESULT UpdateProfiles(IUnknown& object, BOOL enabled)
{
    struct Profile {
        const char* name;
        HRESULT (STDMETHODCALLTYPE IWscFWStatus2::*update)(WscProductSubstatus);
    };
    constexpr Profile kProfiles[] = {{"Domain", &IWscFWStatus2::UpdateDomainProfileSubstatus},
                                     {"Private", &IWscFWStatus2::UpdatePrivateProfileSubstatus},
                                     {"Public", &IWscFWStatus2::UpdatePublicProfileSubstatus}};

    UniqueCom<IWscFWStatus2> status;
    HRESULT result = object.QueryInterface(kIidWscFWStatus2, reinterpret_cast<void**>(status.Put()));
    if (FAILED(result)) {
        LogError("Failed QueryInterface IID_IWscFWStatus2 hr = %X", result);
        return result;
    }
    const auto substatus = enabled ? WscProductSubstatus::NoAction : WscProductSubstatus::ActionNeeded;
    for (const Profile& profile : kProfiles) {
        result = (status.Get()->*profile.update)(substatus);
        if (FAILED(result)) {
            LogError("Failed pFwStatus2->Update%sProfileSubstatus hr = %X", profile.name, result);
            return result;
        }
    }
    if (enabled)
        LogNotice("UpdateSubstatus to %s", "WSC_SECURITY_PRODUCT_SUBSTATUS_NO_ACTION");
    return result;
}

HRESULT UpdateState(BOOL enabled)
{
    return WithStatusObject([enabled](IUnknown& object, IWscFWStatus& status) {
        const HRESULT result = status.UpdateStatus(enabled ? WscProductState::On : WscProductState::Off);
        if (FAILED(result)) {
            LogError("Failed pFwStatus->UpdateStatus hr = %X", result);
            return result;
        }
        LogNotice("UpdateStatus to %s", enabled ? "ON" : "OFF");
        return IsWin10Rs3OrLater() ? UpdateProfiles(object, enabled) : result;
    });
}

} // namespace

BOOL IsVistaSp1OrLater()
{
    const auto version = GetReportedVersionOrLog();
    return version && *version >= kWindowsVistaSp1;
}

BOOL IsWin10Rs3OrLater()
{
    constexpr unsigned kWindows10Major = 10;
    constexpr unsigned kRs3Build = 16299;

    const auto info = ReadFixedFileInfo("kernel32.dll");
    if (!info)
        return FALSE;

    const unsigned major = HIWORD(info->dwProductVersionMS);
    const unsigned minor = LOWORD(info->dwProductVersionMS);
    const unsigned build = HIWORD(info->dwProductVersionLS);
    LogNotice("Windows version is: %u.%u.%u", major, minor, build);
    return major >= kWindows10Major && build >= kRs3Build;
}

HRESULT RegisterFirewall()
{
    LogNotice("RegisterFirewall Enter");
    const HRESULT result = RegisterOnce();
    LogNotice("RegisterFirewall Return (%08X)", result);
    return result;
}

HRESULT UnRegisterFirewall()
{
    LogNotice("UnRegisterFirewall Enter");
    const HRESULT result = IsVistaSp1OrLater() ? WithStatusObject(Unregister) : UninstallFirewall();
    LogNotice("UnRegisterFirewall Return (%08X)", result);
    return result;
}

HRESULT UpdateFirewallStatus(BOOL enabled)
{
    LogNotice("UpdateFirewallStatus Enter (%d)", enabled);
    const HRESULT result = IsVistaSp1OrLater() ? UpdateState(enabled) : WriteFirewallStatus(enabled);
    LogNotice("UpdateFirewallStatus Return (%08X)", result);
    return result;
}
