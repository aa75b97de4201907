#include "PfwHelpers.h"

#include "ReportedVersion.h"
#include "text/CodePage.h"

#include <utility>

namespace {

bool IsAtLeast(const WindowsVersion& oldest)
{
    const auto version = GetReportedVersion();
    return version && *version >= oldest;
}

template <typename View, typename Text>
int Convert(View in, Text& out, std::optional<Text> (*convert)(UINT, View))
{
    auto converted = convert(CP_ACP, in.substr(0, in.find(typename View::value_type{})));
    if (!converted)
        return 0;
    out = std::move(*converted);
    return 1;
}

} // namespace

DWORD GetOsPlatformId()
{
    OSVERSIONINFOA info{};
    info.dwOSVersionInfoSize = sizeof info;
    return GetVersionExA(&info) ? info.dwPlatformId : 0;
}

BOOL IsXpSp2OrLater()
{
    return IsAtLeast(kWindowsXpSp2);
}

BOOL IsVistaOrLater()
{
    return IsAtLeast(kWindowsVista);
}

BOOL IsWin7OrLater()
{
    return IsAtLeast(kWindows7);
}

int AnsiToWide(std::string_view in, std::wstring& out)
{
    return Convert(in, out, ZkCommon::Decode);
}

int WideToAnsi(std::wstring_view in, std::string& out)
{
    return Convert(in, out, ZkCommon::Encode);
}
