#include "wsc/Monitoring.h"

#include "base/Owner.h"

namespace {

template <typename Change>
HRESULT ChangeMonitoring(const wchar_t* subkey, Change change)
{
    if (!subkey)
        return E_INVALIDARG;
    ZkCommon::UniqueKey monitoring;
    LSTATUS error = RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"Software\\Microsoft\\Security Center\\Monitoring", 0,
                                  KEY_WRITE, monitoring.Put());
    if (error == ERROR_SUCCESS)
        error = change(monitoring.Get());
    return HRESULT_FROM_WIN32(error);
}

} // namespace

HRESULT DisableWscMonitoring(const wchar_t* subkey)
{
    return ChangeMonitoring(subkey, [&](HKEY monitoring) {
        ZkCommon::UniqueKey product;
        const LSTATUS error = RegCreateKeyExW(monitoring, subkey, 0, nullptr, REG_OPTION_NON_VOLATILE,
                                              KEY_WRITE, nullptr, product.Put(), nullptr);
        if (error != ERROR_SUCCESS)
            return error;
        const DWORD disabled = TRUE;
        return RegSetValueExW(product.Get(), L"DisableMonitoring", 0, REG_DWORD,
                              reinterpret_cast<const BYTE*>(&disabled), sizeof disabled);
    });
}

HRESULT DeleteWscMonitoringKey(const wchar_t* subkey)
{
    return ChangeMonitoring(subkey, [&](HKEY monitoring) { return RegDeleteKeyW(monitoring, subkey); });
}
