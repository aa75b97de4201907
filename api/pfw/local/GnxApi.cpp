#include "local/GnxApi.h"

#include "DriverType.h"
#include "log/Log.h"
#include "text/CodePage.h"
#include "text/ZkComn_String.h"

bool CGnxApi::Init(std::string directory)
{
    ZkCommon::String::AppendBackslash(directory);
    if (!Load((directory + ZkCommon::ToAnsi(GetDriverApiDllName())).c_str())) {
        LogError("CGnxApiLib::Init load library error");
        return false;
    }
    if (!zkGnxChannelInitialize || !zkGnxChannelFinalize || !zkGnxSetDbg || !zkGnxGetHookIpv6 ||
        !zkGnxGetVersion || !zkGnxFree) {
        LogError("CGnxApiLib::Init GetProcAddress error");
        return false;
    }
    return true;
}

void CGnxApi::ResolveProcs(bool loaded)
{
    Bind(zkGnxChannelInitialize, "zkGnxChannelInitialize", loaded);
    Bind(zkGnxChannelFinalize, "zkGnxChannelFinalize", loaded);
    Bind(zkGnxSetDbg, "zkGnxSetDbg", loaded);
    Bind(zkGnxGetHookIpv6, "zkGnxGetHookIpv6", loaded);
    Bind(zkGnxGetVersion, "zkGnxGetVersion", loaded);
    Bind(zkGnxFree, "zkGnxFree", loaded);
}
