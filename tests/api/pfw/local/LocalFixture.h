#pragma once

#include "ZkPfwApi.h"
#include "support/FirewallKeyFixture.h"
#include "support/ImportPatch.h"
#include "support/LogCapture.h"
#include "support/SuiteFolder.h"

#include <gtest/gtest.h>

using Lines = std::vector<std::string>;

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

// An installation folder that is still empty, and no service.
class LocalFixture : public testing::Test {
protected:
    LocalFixture() { m_key.SetString(L"InstallPath", m_suite.Path()); }

    FirewallKeyFixture m_key;
    SuiteFolder m_suite;
    LogCapture m_log;
};
