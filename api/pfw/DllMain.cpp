#include "base/ProcessWide.h"
#include "base/Win32.h"
#include "log/DebugLog.h"
#include "utility/Utility.h"

#include <cstdlib>

namespace __gnu_cxx {
void __freeres();
}

namespace {

// The C++ runtime linked into this DLL takes an emergency pool for exceptions from the host's heap at every
// load, and never gives it back by itself. What is registered first runs last.
[[gnu::constructor(ZkCommon::kConstructRuntime)]] void ReleaseRuntimeAtUnload()
{
    std::atexit(__gnu_cxx::__freeres);
}

// Without a settings file or a trace library the log stays off; that is no reason to refuse the load.
bool StartDebugLog() noexcept
{
    try {
        const std::string folder = GetApplicationPath(nullptr);
        ZkCommon::InitializeDebugLog("ZkPfwApi",
                                     {ZkCommon::Storage::Key::Kind::IniFile, folder.c_str(), "ZkPfw.ini"});
        return true;
    } catch (...) {
        return false;
    }
}

} // namespace

extern "C" BOOL WINAPI DllMain(HINSTANCE /*module*/, DWORD reason, void* /*reserved*/)
{
    if (reason == DLL_PROCESS_ATTACH)
        return StartDebugLog();
    if (reason == DLL_PROCESS_DETACH)
        ZkCommon::UninitializeDebugLog();
    return TRUE;
}
