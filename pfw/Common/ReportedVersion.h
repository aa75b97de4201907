#pragma once

#include "base/Win32.h"
#include "log/Log.h"

#include <compare>
#include <optional>

// A version of Windows, ordered by age.
struct WindowsVersion {
    DWORD major = 0;
    DWORD minor = 0;
    DWORD servicePack = 0;

    // NOLINTNEXTLINE(modernize-use-nullptr): the check misreads the generated comparison with 0.
    auto operator<=>(const WindowsVersion&) const = default;
};

constexpr WindowsVersion kWindowsXpSp2{5, 1, 2};
constexpr WindowsVersion kWindowsVista{6, 0, 0};
constexpr WindowsVersion kWindowsVistaSp1{6, 0, 1};
constexpr WindowsVersion kWindows7{6, 1, 0};

// What Windows tells this process: from 8.1 on that is 6.2, unless the host's manifest names the newer
// versions. A failure leaves its reason in the thread's last error.
inline std::optional<WindowsVersion> GetReportedVersion()
{
    OSVERSIONINFOEXA info{};
    info.dwOSVersionInfoSize = sizeof info;
    if (!GetVersionExA(reinterpret_cast<OSVERSIONINFOA*>(&info)))
        return std::nullopt;
    return WindowsVersion{info.dwMajorVersion, info.dwMinorVersion, info.wServicePackMajor};
}

// The same, with a failure logged in the caller's name.
inline std::optional<WindowsVersion> GetReportedVersionOrLog(LogSite site = LogSite::Here())
{
    const auto version = GetReportedVersion();
    if (!version)
        LogError({"Error: GetVersionEx()[0x%x]", site}, GetLastError());
    return version;
}
