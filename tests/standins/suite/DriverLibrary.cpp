// zkWfpApi.dll and, under that name, zkGnxApi.dll. There is no driver: each entry answers as scripted.
#include "base/Win32.h"
#include "standins/suite/Component.h"

extern "C" {

__declspec(dllexport) int zkGnxChannelInitialize()
{
    return Answer("zkGnxChannelInitialize");
}

__declspec(dllexport) int zkGnxChannelFinalize()
{
    return Answer("zkGnxChannelFinalize");
}

__declspec(dllexport) int zkGnxSetDbg(DWORD level)
{
    return Answer("zkGnxSetDbg", std::to_string(level));
}

__declspec(dllexport) int zkGnxGetHookIpv6(DWORD* hooked)
{
    *hooked = Scripted("HookIpv6");
    return Answer("zkGnxGetHookIpv6");
}

__declspec(dllexport) int zkGnxGetVersion()
{
    return Answer("zkGnxGetVersion");
}

#ifndef WITHOUT_LAST_ENTRY
__declspec(dllexport) int zkGnxFree()
{
    return Answer("zkGnxFree");
}
#endif
}
