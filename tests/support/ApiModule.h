// For tests that link the built DLL and replace what it imports.
#pragma once

#include "support/ImportPatch.h"

inline HMODULE ApiModule()
{
    return GetModuleHandleW(L"ZkPfwApi.dll");
}

// Makes the DLL believe in another Windows.
inline ImportPatch ReportWindows(DWORD major, DWORD minor, DWORD platform = VER_PLATFORM_WIN32_NT)
{
    const auto report = [=](OSVERSIONINFOA* version) -> BOOL {
        version->dwMajorVersion = major;
        version->dwMinorVersion = minor;
        version->dwPlatformId = platform;
        return TRUE;
    };
    return {"GetVersionExA", report, ApiModule()};
}
