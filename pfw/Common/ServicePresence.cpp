#include "ServicePresence.h"

#include "FirewallSettings.h"
#include "base/Owner.h"
#include "system/ObjectName.h"
#include "text/CodePage.h"
#include "text/ZkComn_String.h"

namespace {

struct StoredInstallPath {
    StoredInstallPath() { ReadSetting(L"InstallPath", L"", text); }

    wchar_t text[MAX_PATH];
};

} // namespace

void GetInstallPath(std::wstring& folder)
{
    folder = StoredInstallPath().text;
    ZkCommon::String::AppendBackslash(folder);
}

void GetInstallPathA(std::string& folder)
{
    std::wstring wide;
    GetInstallPath(wide);
    folder = ZkCommon::ToAnsi(wide);
}

PfwStatus IsServiceInstalled()
{
    return StoredInstallPath().text[0] != L'\0' ? PFW_OK : PFW_ERR_NOT_INSTALLED;
}

PfwStatus IsPfwServiceRunning()
{
    const std::wstring name = MakeGlobalObjectName(L"ZkPfwSrvRunningMutex");
    const ZkCommon::UniqueHandle mutex(OpenMutexW(MUTEX_ALL_ACCESS, FALSE, name.c_str()));
    return mutex ? PFW_OK : PFW_ERR_NOT_RUNNING;
}

DWORD GetProtectionFlags()
{
    return ReadSetting(L"Protection", 0);
}
