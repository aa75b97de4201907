#include "LocalFixture.h"

namespace {

class Drivers : public LocalFixture {
protected:
    Drivers()
    {
        m_suite.Install("zkWfpApi.dll");
        m_suite.Install("zkWfpApi.dll", "zkGnxApi.dll");
    }

    static Lines OnChannel(const std::string& call, const std::string& library = "zkWfpApi.dll")
    {
        return {"load " + library, "zkGnxChannelInitialize()", call, "zkGnxChannelFinalize()", "unload"};
    }

    static std::optional<DWORD> Hook(const ScopedKey& parameters) { return parameters.GetDword(L"HookIpv6"); }

    const std::wstring m_services = L"SYSTEM\\CurrentControlSet\\Services\\";
    const ScopedKey m_driverKeys[3] = {{HKEY_LOCAL_MACHINE, m_services + L"ZkLwf"},
                                       {HKEY_LOCAL_MACHINE, m_services + L"ZkWfp"},
                                       {HKEY_LOCAL_MACHINE, m_services + L"ZkGnx"}};
    const ScopedKey m_lwf{HKEY_LOCAL_MACHINE, m_services + L"ZkLwf\\Parameters"};
    const ScopedKey m_wfp{HKEY_LOCAL_MACHINE, m_services + L"ZkWfp\\Parameters"};
    const ScopedKey m_gnx{HKEY_LOCAL_MACHINE, m_services + L"ZkGnx\\Parameters"};
};

TEST_F(Drivers, AreAskedAndToldOverAChannelOfTheirLibrary)
{
    m_suite.Script("HookIpv6", 5);
    PfwBool hooked = 0;
    EXPECT_EQ(zkPfwIsIpv6Enabled(&hooked), PFW_OK);
    EXPECT_EQ(hooked, 5);
    EXPECT_EQ(m_suite.TakeJournal(), OnChannel("zkGnxGetHookIpv6()"));

    EXPECT_EQ(zkPfwSetGnxDebugLog(nullptr, 0x80000001), PFW_OK);
    EXPECT_EQ(m_suite.TakeJournal(), OnChannel("zkGnxSetDbg(2147483649)"));
    EXPECT_EQ(m_log.Messages(kTraceTag), (Lines{"Enter zkPfwIsIpv6Installed", "Exit zkPfwIsIpv6Installed",
                                                "Enter zkPfwSetGnxDebugLog", "Exit zkPfwSetGnxDebugLog"}));
}

TEST_F(Drivers, AnOpenedChannelIsAlwaysFinalizedAndTheFirstFailureIsReturned)
{
    PfwBool hooked = 77;
    m_suite.Script("zkGnxChannelFinalize", 3);
    EXPECT_EQ(zkPfwIsIpv6Enabled(&hooked), 3);
    m_suite.TakeJournal();

    m_suite.Script("zkGnxGetHookIpv6", -2);
    EXPECT_EQ(zkPfwIsIpv6Enabled(&hooked), -2);
    EXPECT_EQ(m_suite.TakeJournal(), OnChannel("zkGnxGetHookIpv6()"));

    m_suite.Script("zkGnxSetDbg", 4);
    EXPECT_EQ(zkPfwSetGnxDebugLog(nullptr, 1), 4);
    EXPECT_EQ(m_suite.TakeJournal(), OnChannel("zkGnxSetDbg(1)"));

    m_suite.Script("zkGnxChannelInitialize", 1);
    EXPECT_EQ(zkPfwIsIpv6Enabled(&hooked), 1);
    EXPECT_EQ(m_suite.TakeJournal(), (Lines{"load zkWfpApi.dll", "zkGnxChannelInitialize()", "unload"}));

    EXPECT_EQ(hooked, 77);
    for (const char* notice : {"zkGnxChannelFinalize failed = 3", "zkGnxGetHookIpv6 failed = -2",
                               "zkGnxSetDbgfailed = 4", "zkGnxChannelInitialize failed = 1"})
        EXPECT_TRUE(m_log.Has(kNoticeTag, notice, "ZkPfwApiGen.cpp"));
    for (const std::string& line : m_log.Messages(kTraceTag))
        EXPECT_TRUE(line.starts_with("Enter")) << line;
}

TEST_F(Drivers, NeedAnInstallationWithACompleteLibrary)
{
    PfwBool hooked = 77;
    m_suite.Install("IncompleteWfpApi.dll", "zkWfpApi.dll");
    EXPECT_EQ(zkPfwIsIpv6Enabled(&hooked), PFW_ERR_FAILED);
    EXPECT_EQ(m_suite.TakeJournal(), (Lines{"load zkWfpApi.dll", "unload"}));
    EXPECT_TRUE(m_log.Has(kErrorTag, "CGnxApiLib::Init GetProcAddress error", "GnxApi.cpp"));
    EXPECT_TRUE(m_log.Has(kNoticeTag, "Failed to load zkGnxApi.dll", "ZkPfwApiGen.cpp"));

    std::filesystem::remove(m_suite.Path() / "zkWfpApi.dll");
    EXPECT_EQ(zkPfwSetGnxDebugLog(nullptr, 1), PFW_ERR_FAILED);
    EXPECT_TRUE(m_log.Has(kErrorTag, "CGnxApiLib::Init load library error", "GnxApi.cpp"));

    m_key.Delete(L"InstallPath");
    PfwDword status = 77;
    EXPECT_EQ(zkPfwIsIpv6Enabled(&hooked), PFW_ERR_NOT_INSTALLED);
    EXPECT_EQ(hooked, 77);
    EXPECT_EQ(zkPfwGetGnxProtocolStatus(&status), PFW_ERR_NOT_INSTALLED);
    EXPECT_EQ(status, 0u);
    EXPECT_EQ(zkPfwIsIpv6Enabled(nullptr), PFW_ERR_INVALID_PARAMETER);
    EXPECT_EQ(zkPfwGetGnxProtocolStatus(nullptr), PFW_ERR_INVALID_PARAMETER);
}

TEST_F(Drivers, TheOlderFamilyHasItsOwnLibraryAndKey)
{
    m_key.SetDword(L"ImFlag", 1);
    EXPECT_EQ(zkPfwSetGnxDebugLog(nullptr, 2), PFW_OK);
    EXPECT_EQ(m_suite.TakeJournal(), OnChannel("zkGnxSetDbg(2)", "zkGnxApi.dll"));

    EXPECT_EQ(zkPfwIpv6Enable(nullptr, 1), PFW_OK);
    EXPECT_EQ(Hook(m_gnx), 1u);
    EXPECT_FALSE(Hook(m_lwf) || Hook(m_wfp));
    EXPECT_TRUE(m_log.Has(kNoticeTag, "write GNX registry (enable=1)", "ZkPfwApiGen.cpp"));
}

TEST_F(Drivers, TheIpv6SwitchIsStoredUnchangedForBothDriversWithoutAnInstallation)
{
    m_key.Delete(L"InstallPath");
    EXPECT_EQ(zkPfwIpv6Enable(nullptr, 5), PFW_OK);
    EXPECT_EQ(Hook(m_lwf), 5u);
    EXPECT_EQ(Hook(m_wfp), 5u);
    EXPECT_FALSE(Hook(m_gnx));
    EXPECT_TRUE(m_log.Has(kNoticeTag, "write LWF/WFP HookIPv6 registry (enable=5)", "ZkPfwApiGen.cpp"));
}

TEST_F(Drivers, EitherFailedWriteOfTheIpv6SwitchIsReportedAndTheOtherIsStillMade)
{
    int writesBeforeFailure = 0;
    const auto failOnce = [&](HKEY key, LPCWSTR name, DWORD, DWORD type, const BYTE* data,
                              DWORD size) -> LSTATUS {
        return writesBeforeFailure-- == 0 ? ERROR_ACCESS_DENIED
                                          : RegSetValueExW(key, name, 0, type, data, size);
    };
    const ImportPatch patch("RegSetValueExW", failOnce, ApiModule());

    EXPECT_EQ(zkPfwIpv6Enable(nullptr, 1), PFW_ERR_REGISTRY_WRITE);
    EXPECT_EQ(Hook(m_wfp), 1u);

    writesBeforeFailure = 1;
    EXPECT_EQ(zkPfwIpv6Enable(nullptr, 2), PFW_ERR_REGISTRY_WRITE);
    EXPECT_EQ(Hook(m_lwf), 2u);
    EXPECT_TRUE(m_log.Has(kTraceTag, "Exit zkPfwIpv6Enable (-10003)", "ZkPfwApiGen.cpp"));
}

TEST_F(Drivers, ProtocolStatusNeedsBothTheHookAndATcpProviderForIpv6)
{
    const auto status = [] {
        PfwDword bits = 0xFF;
        EXPECT_EQ(zkPfwGetGnxProtocolStatus(&bits), PFW_OK);
        return bits;
    };
    EXPECT_EQ(status(), 0u);

    // Wine lists its IPv6 providers whatever the machine's network is.
    m_suite.Script("HookIpv6", 2);
    EXPECT_EQ(status(), 1u);
    EXPECT_TRUE(m_log.Has(kTraceTag, "Exit zkPfwGetGnxProtocolStatus (0x00000001)", "ZkPfwApiGen.cpp"));

    const auto withoutIpv6 = [](int* protocols, WSAPROTOCOL_INFOA* providers, DWORD* bytes) {
        const int count = WSAEnumProtocolsA(protocols, providers, bytes);
        for (int i = 0; i < count; ++i)
            providers[i].iAddressFamily = AF_INET;
        return count;
    };
    const ImportPatch patch("WSAEnumProtocolsA", withoutIpv6, ApiModule());
    EXPECT_EQ(status(), 0u);

    EXPECT_EQ(WSACleanup(), SOCKET_ERROR) << "a probe left Windows Sockets started";
}

} // namespace
