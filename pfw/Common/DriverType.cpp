#include "DriverType.h"

#include "FirewallSettings.h"
#include "log/Log.h"
#include "system/OsVersion.h"

#include <atomic>

namespace {

constexpr auto kUndecided = static_cast<enum DriverType>(0);

constinit std::atomic<enum DriverType> g_driverType = kUndecided;

enum DriverType DecideDriverType()
{
    if (!IsOsVersion(OsVersionCode::VistaOrLater))
        return DriverType::IM;
    if (ReadSetting(L"ImFlag", 0) == 0)
        return DriverType::WLH;
    LogNotice(L"ImFlag is on");
    return DriverType::IM;
}

} // namespace

enum DriverType GetDriverType()
{
    enum DriverType type = g_driverType;
    if (type == kUndecided) {
        type = DecideDriverType();
        LogNotice(type == DriverType::IM ? L"Driver Type: IM" : L"Driver Type: WLH");
        g_driverType = type;
    }
    return type;
}

const wchar_t* GetDriverApiDllName()
{
    return GetDriverType() == DriverType::IM ? L"zkGnxApi.dll" : L"zkWfpApi.dll";
}

const wchar_t* GetDriverServiceDependencies()
{
    return GetDriverType() == DriverType::IM ? L"zkgnx\0" : L"zkwfp\0zklwf\0";
}
