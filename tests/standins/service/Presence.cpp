#include "standins/service/Presence.h"

namespace StandIn {
namespace {

constexpr wchar_t kFirewallKey[] = L"SOFTWARE\\Corvane\\KLD\\PFW";
constexpr wchar_t kRunningMark[] = L"Global\\ZkPfwSrvRunningMutex";
constexpr wchar_t kStartSignal[] = L"Global\\ZkPfwEventSrvExec";
constexpr DWORD kReadyBit = 0x1;

DWORD ReadDword(const wchar_t* name)
{
    DWORD value = 0;
    DWORD size = sizeof value;
    const LSTATUS error =
        RegGetValueW(HKEY_LOCAL_MACHINE, kFirewallKey, name, RRF_RT_REG_DWORD, nullptr, &value, &size);
    return error == ERROR_SUCCESS ? value : 0;
}

void Write(const wchar_t* name, DWORD type, const void* data, size_t size)
{
    const LSTATUS error = RegSetKeyValueW(HKEY_LOCAL_MACHINE, kFirewallKey, name, type, data, size);
    SetLastError(error);
    Require(error == ERROR_SUCCESS, "writing the firewall key");
}

void ChangeDword(const wchar_t* name, DWORD value)
{
    if (value != ReadDword(name))
        Write(name, REG_DWORD, &value, sizeof value);
}

} // namespace

Handle CreateRunningMark()
{
    // Clients of every account ask for all access to it.
    SECURITY_DESCRIPTOR descriptor;
    InitializeSecurityDescriptor(&descriptor, SECURITY_DESCRIPTOR_REVISION);
    SetSecurityDescriptorDacl(&descriptor, TRUE, nullptr, FALSE);
    SECURITY_ATTRIBUTES attributes{sizeof attributes, &descriptor, FALSE};
    Handle mark(CreateMutexW(&attributes, FALSE, kRunningMark));
    Require(mark != nullptr, "creating the running mutex");
    return mark;
}

bool RunningMarkExists()
{
    return Handle(OpenMutexW(SYNCHRONIZE, FALSE, kRunningMark)) != nullptr;
}

void WritePort(uint16_t port)
{
    ChangeDword(L"IpcPort", port);
}

void WriteReady(bool ready)
{
    ChangeDword(L"Status", (ReadDword(L"Status") & ~kReadyBit) | (ready ? kReadyBit : 0));
}

void PulseStartSignal()
{
    // Whoever waits for the event has created it.
    if (const Handle signal{OpenEventW(EVENT_MODIFY_STATE, FALSE, kStartSignal)})
        PulseEvent(signal.get());
    else
        Require(GetLastError() == ERROR_FILE_NOT_FOUND, "opening the start event");
}

bool HasInstallPath()
{
    wchar_t folder[MAX_PATH] = {};
    DWORD size = sizeof folder;
    RegGetValueW(HKEY_LOCAL_MACHINE, kFirewallKey, L"InstallPath", RRF_RT_REG_SZ, nullptr, folder, &size);
    return folder[0] != 0;
}

void WriteInstallPath(const std::wstring& folder)
{
    if (folder.empty())
        RegDeleteKeyValueW(HKEY_LOCAL_MACHINE, kFirewallKey, L"InstallPath");
    else
        Write(L"InstallPath", REG_SZ, folder.c_str(), (folder.size() + 1) * sizeof(wchar_t));
}

} // namespace StandIn
