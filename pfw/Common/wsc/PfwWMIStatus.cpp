#include "wsc/PfwWMIStatus.h"

#include "FirewallSettings.h"
#include "ReportedVersion.h"
#include "log/Log.h"
#include "utility/FileVersion.h"
#include "wsc/Com.h"
#include "wsc/Monitoring.h"
#include "wsc/ProductInfo.h"

#include <iterator>
#include <string>
#include <wbemcli.h>

namespace {

// Every version of the library must use the same, or an upgrade leaves a second firewall listed.
constexpr GUID kProductGuid = {0xABB6A066, 0x219E, 0x452D, {0x9F, 0xFD, 0x99, 0xBA, 0xBC, 0xDB, 0x49, 0xAB}};
constexpr wchar_t kMonitoringSubkey[] = L"CorvaneFirewall";

std::wstring GetHostVersionText()
{
    DWORD version = 0;
    if (!GetModuleFileVersion(&version, nullptr, nullptr, nullptr))
        version = 0;
    return std::to_wstring(HIWORD(version)) + L'.' + std::to_wstring(LOWORD(version));
}

std::wstring ToText(const GUID& guid)
{
    wchar_t text[std::size(L"{00000000-0000-0000-0000-000000000000}")] = {};
    StringFromGUID2(guid, text, std::size(text));
    return text;
}

ComScope InitializeCom()
{
    const HRESULT result = CoInitialize(nullptr);
    LogError("CoInitialize : ret = %X", result);
    return ComScope(result);
}

// A FirewallProduct in the making. Which properties the class has depends on the version of Windows, so
// one that it refuses is no failure.
class ProductInstance {
public:
    HRESULT Spawn()
    {
        HRESULT result = ConnectSecurityCenterWmi(m_services.Put());
        if (FAILED(result))
            return result;
        const UniqueBstr className(SysAllocString(L"FirewallProduct"));
        if (!className)
            return E_OUTOFMEMORY;
        result = m_services->GetObject(className.Get(), 0, nullptr, m_class.Put(), nullptr);
        return FAILED(result) ? result : m_class->SpawnInstance(0, m_instance.Put());
    }

    // A null text leaves the property out.
    void PutText(const wchar_t* property, const wchar_t* text)
    {
        if (!text)
            return;
        const UniqueBstr copy(SysAllocString(text));
        if (!copy) {
            m_outOfMemory = true;
            return;
        }
        VARIANT value{};
        value.vt = VT_BSTR;
        value.bstrVal = copy.Get();
        m_instance->Put(property, 0, &value, 0);
    }

    void PutFlag(const wchar_t* property, VARIANT_BOOL flag)
    {
        VARIANT value{};
        value.vt = VT_BOOL;
        value.boolVal = flag;
        m_instance->Put(property, 0, &value, 0);
    }

    HRESULT Commit()
    {
        return m_outOfMemory ? E_OUTOFMEMORY : m_services->PutInstance(m_instance.Get(), 0, nullptr, nullptr);
    }

private:
    UniqueCom<IWbemServices> m_services;
    UniqueCom<IWbemClassObject> m_class;
    UniqueCom<IWbemClassObject> m_instance;
    bool m_outOfMemory = false;
};

template <typename Fill>
HRESULT PutInstance(Fill fill)
{
    ProductInstance instance;
    const HRESULT result = instance.Spawn();
    if (FAILED(result))
        return result;
    fill(instance);
    return instance.Commit();
}

HRESULT DeleteInstance(const GUID& instanceGuid)
{
    UniqueCom<IWbemServices> services;
    const HRESULT result = ConnectSecurityCenterWmi(services.Put());
    if (FAILED(result))
        return result;
    const UniqueBstr path(
        SysAllocString((L"FirewallProduct.instanceGuid=\"" + ToText(instanceGuid) + L'"').c_str()));
    return path ? services->DeleteInstance(path.Get(), 0, nullptr, nullptr) : E_OUTOFMEMORY;
}

} // namespace

void LoadWscProductInfo()
{
    WscProductInfo info{};
    ReadSetting(L"CompanyName", L"Corvane Inc.", info.company);
    ReadSetting(L"ProductName", L"Corvane Personal Firewall", info.product);
    ReadSetting(L"ProductVersion", L"", info.version);
    ReadSetting(L"ProductExe", L"", info.executable);
    if (info.version[0] == L'\0')
        lstrcpynW(info.version, GetHostVersionText().c_str(), std::size(info.version));

    const DWORD alertUser = ReadSetting(L"WscAlertUser", FALSE);
    info.alertUser = alertUser != FALSE;
    LogNotice("WSC alert user=%d", alertUser);
    SetWscProductInfo(info);
}

BOOL IsSecurityCenterWmiAbsent()
{
    if (LOBYTE(GetVersion()) < kWindowsXpSp2.major)
        return TRUE;
    const auto version = GetReportedVersionOrLog();
    return !version || *version < kWindowsXpSp2;
}

BOOL IsWindowsVista()
{
    const auto version = GetReportedVersionOrLog();
    return version && *version >= kWindowsVista && *version < kWindows7;
}

HRESULT ConnectSecurityCenterWmi(IWbemServices** services)
{
    UniqueCom<IWbemLocator> locator;
    const HRESULT result =
        CoCreateInstance(CLSID_WbemLocator, nullptr, CLSCTX_INPROC_SERVER | CLSCTX_LOCAL_SERVER,
                         IID_IWbemLocator, reinterpret_cast<void**>(locator.Put()));
    if (FAILED(result))
        return result;
    const UniqueBstr space(SysAllocString(L"\\\\.\\root\\SecurityCenter"));
    if (!space)
        return E_OUTOFMEMORY;
    return locator->ConnectServer(space.Get(), nullptr, nullptr, nullptr, 0, nullptr, nullptr, services);
}

HRESULT DeleteFirewallProduct(const GUID* instanceGuid, const wchar_t* monitoringSubkey)
{
    if (!instanceGuid)
        return E_INVALIDARG;
    if (IsSecurityCenterWmiAbsent())
        return S_FALSE;
    const HRESULT result = DeleteInstance(*instanceGuid);
    return SUCCEEDED(result) && monitoringSubkey ? DeleteWscMonitoringKey(monitoringSubkey) : result;
}

HRESULT PutFirewallProduct(const GUID* instanceGuid, const wchar_t* company, const wchar_t* version,
                           const wchar_t* displayName, const wchar_t* exePath, SHORT enabled,
                           const wchar_t* monitoringSubkey, bool alertUser)
{
    if (!instanceGuid || !displayName)
        return E_INVALIDARG;
    if (IsSecurityCenterWmiAbsent())
        return S_FALSE;

    HRESULT result = PutInstance([&](ProductInstance& instance) {
        instance.PutText(L"instanceGuid", ToText(*instanceGuid).c_str());
        instance.PutText(L"displayName", displayName);
        instance.PutFlag(L"enabled", enabled);
        instance.PutText(L"companyName", company);
        instance.PutText(L"versionNumber", version);
        if (!IsWindowsVista())
            return;
        instance.PutText(L"pathToSignedProductExe", exePath);
        if (!alertUser) {
            LogNotice("not show the WSC balloon alert");
            instance.PutFlag(L"productWantsWscNotifications", FALSE);
            instance.PutFlag(L"productHasNotifiedUser", TRUE);
        }
    });
    if (result == static_cast<HRESULT>(WBEM_E_INVALID_CLASS))
        result = S_FALSE;
    return SUCCEEDED(result) && monitoringSubkey ? DisableWscMonitoring(monitoringSubkey) : result;
}

HRESULT UninstallFirewall()
{
    LogNotice("UninstallFirewall Enter");
    const ComScope com = InitializeCom();
    const HRESULT result = DeleteFirewallProduct(&kProductGuid, kMonitoringSubkey);
    LogNotice("UninstallFirewall Return (%08X)", result);
    return result;
}

HRESULT WriteFirewallStatus(BOOL enabled)
{
    LogNotice("WriteFirewallStatus Enter (%d)", enabled);
    const ComScope com = InitializeCom();
    const WscProductInfo info = GetWscProductInfo();
    const HRESULT result =
        PutFirewallProduct(&kProductGuid, info.company, info.version, info.product, info.executable,
                           static_cast<SHORT>(enabled), kMonitoringSubkey, info.alertUser);
    LogNotice("WriteFirewallStatus Return (%08X)", result);
    return result;
}
