#pragma once

#include "system/DynLib.h"

#include <string>

// The suite's driver-API library for the installed family of drivers: zkGnxApi.dll or zkWfpApi.dll.
class CGnxApi : public DynLib {
public:
    ~CGnxApi() override { Unload(); }

    // Loads it from `directory`, which must not be empty. True when all the entries are bound.
    bool Init(std::string directory);

    int (*zkGnxChannelInitialize)() = nullptr;
    int (*zkGnxChannelFinalize)() = nullptr;
    int (*zkGnxSetDbg)(DWORD level) = nullptr;
    int (*zkGnxGetHookIpv6)(DWORD* hooked) = nullptr;

    // Required of the library but never called, so their signatures are not declared.
    FARPROC zkGnxGetVersion = nullptr;
    FARPROC zkGnxFree = nullptr;

private:
    void ResolveProcs(bool loaded) override;
};
