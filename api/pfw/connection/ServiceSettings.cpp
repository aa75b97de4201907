#include "connection/ServiceSettings.h"

#include "FirewallKey.h"
#include "storage/RegUtil.h"

#include <algorithm>

namespace {

constexpr int kMostPauses = 50;

DWORD ReadSetting(const char* name)
{
    return RegUtil::ReadDwordA(HKEY_LOCAL_MACHINE, kFirewallKeyA, name, 0);
}

template <typename Read>
auto PollUntilSet(const PfwIpcTiming& timing, HANDLE quit, Read read)
{
    auto value = read();
    for (int pauses = 0; !value && pauses < kMostPauses && Pause(timing, quit); ++pauses)
        value = read();
    return value;
}

} // namespace

bool Pause(const PfwIpcTiming& timing, HANDLE quit, DWORD past)
{
    const DWORD rest = timing.pause - std::min(past, timing.pause);
    if (quit)
        return WaitForSingleObject(quit, rest) == WAIT_TIMEOUT;
    Sleep(rest);
    return true;
}

bool WaitForServiceReady(const PfwIpcTiming& timing)
{
    return PollUntilSet(timing, nullptr, [] { return (ReadSetting("Status") & kStatusServiceReady) != 0; });
}

std::uint16_t WaitForIpcPort(const PfwIpcTiming& timing, HANDLE quit)
{
    return PollUntilSet(timing, quit, [] { return LOWORD(ReadSetting("IpcPort")); });
}

DWORD ReadIpcTimeout(const PfwIpcTiming& timing)
{
    return std::max(ReadSetting("IPCTimeout"), timing.minimumTimeout);
}
