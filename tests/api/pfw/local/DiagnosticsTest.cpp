#include "LocalFixture.h"

#include "base/Owner.h"

namespace {

namespace fs = std::filesystem;

class Diagnostics : public LocalFixture {
protected:
    static std::string Quoted(const fs::path& path) { return '"' + path.string() + '"'; }

    const fs::path m_helper = m_suite.Install("ZkFpHcEx.exe", "the helper.exe");
    const std::wstring m_vendorPath = L"SYSTEM\\CurrentControlSet\\Control\\NetDiagFx\\Corvane";
    const ScopedKey m_vendorKey{HKEY_LOCAL_MACHINE, m_vendorPath};
    const ScopedKey m_classKey{HKEY_LOCAL_MACHINE,
                               m_vendorPath + L"\\HostDLLs\\ZkFpHcEx\\HelperClasses\\ZkFpHcEx"};
};

TEST_F(Diagnostics, TheHelperRunsWithItsSwitchAndItsExitCodeDoesNotMatter)
{
    m_suite.Script("ExitCode", 1);
    EXPECT_EQ(zkPfwNdfInstall(m_helper.c_str()), PFW_OK);
    EXPECT_EQ(zkPfwNdfUninstall(m_helper.c_str()), PFW_OK);

    const Lines commands{Quoted(m_helper) + " /regserver", Quoted(m_helper) + " /unregserver"};
    EXPECT_EQ(m_suite.TakeJournal(), commands);
    EXPECT_TRUE(m_log.Has(kNoticeTag, "[zkPfwNdfInstall] [" + commands[0] + "] ok.", "ZkPfwApiGen.cpp"));
    EXPECT_EQ(m_log.Messages(kTraceTag), (Lines{"[zkPfwNdfInstall]", "[zkPfwNdfUninstall]"}));
}

TEST_F(Diagnostics, ALongPathDoesNotLoseTheSwitch)
{
    constexpr size_t kPathLength = 255;
    const std::string stem(kPathLength - m_suite.Path().native().size() - strlen("\\.exe"), 'h');
    const fs::path helper = m_suite.Install("ZkFpHcEx.exe", stem + ".exe");

    EXPECT_EQ(zkPfwNdfUninstall(helper.c_str()), PFW_OK);
    EXPECT_EQ(m_suite.TakeJournal(), Lines{Quoted(helper) + " /unregserver"});
}

TEST_F(Diagnostics, AHelperThatCannotStartFails)
{
    const fs::path missing = m_suite.Path() / "missing.exe";
    EXPECT_EQ(zkPfwNdfInstall(missing.c_str()), PFW_ERR_FAILED);
    EXPECT_TRUE(m_log.Has(kErrorTag, "[zkPfwNdfInstall] " + missing.string() + " /RegServer Error 2."));
}

TEST_F(Diagnostics, AHelperThatHangsFailsAfterTenSecondsAndIsLeftRunning)
{
    m_suite.Script("Hang", 1);
    ZkCommon::UniqueHandle helper;
    const auto waitBriefly = [&](HANDLE process, DWORD milliseconds) {
        EXPECT_EQ(milliseconds, 10'000u);
        helper.Reset(OpenProcess(SYNCHRONIZE, FALSE, GetProcessId(process)));
        return WaitForSingleObject(process, 50);
    };
    const ImportPatch patch("WaitForSingleObject", waitBriefly, ApiModule());

    EXPECT_EQ(zkPfwNdfInstall(m_helper.c_str()), PFW_ERR_FAILED);
    EXPECT_TRUE(m_log.Has(kNoticeTag, "[zkPfwNdfInstall] [" + Quoted(m_helper) + " /regserver] error 258."));

    // It is let go, not killed: under Wine a kill during start-up can leave a process behind.
    m_suite.Script("Hang", 0);
    EXPECT_EQ(WaitForSingleObject(helper.Get(), INFINITE), WAIT_OBJECT_0);
    EXPECT_EQ(m_suite.TakeJournal(), Lines{Quoted(m_helper) + " /regserver"});
}

TEST_F(Diagnostics, EachTextIsStoredTerminatedAndCutToItsLimit)
{
    const struct {
        int kind;
        const wchar_t* name;
        size_t limit;
    } texts[] = {{1, L"RepairTitle", 127},
                 {2, L"RepairDesc", 511},
                 {3, L"RootCauseTitle", 127},
                 {4, L"RootCauseDesc", 511}};

    for (const auto& [kind, name, limit] : texts) {
        for (const size_t length : {size_t{0}, limit, limit + 1}) {
            EXPECT_EQ(zkPfwNdfSetString(kind, std::wstring(length, L'\u0101').c_str()), PFW_OK);

            std::vector<BYTE> stored(2 * std::min(length, limit), 0x01);
            stored.insert(stored.end(), {0, 0});
            EXPECT_EQ(m_classKey.Get(name), (ScopedKey::Value{REG_SZ, stored})) << kind << ", " << length;
        }
    }
}

TEST_F(Diagnostics, ARefusingRegistryIsReported)
{
    const auto refuse = []() -> LSTATUS { return ERROR_ACCESS_DENIED; };
    {
        const ImportPatch patch("RegCreateKeyExW", refuse, ApiModule());
        EXPECT_EQ(zkPfwNdfSetString(1, L"text"), PFW_ERR_REGISTRY_WRITE);
    }
    const ImportPatch patch("RegSetValueExW", refuse, ApiModule());
    EXPECT_EQ(zkPfwNdfSetString(1, L"text"), PFW_ERR_REGISTRY_WRITE);

    EXPECT_EQ(m_log.Messages(),
              (Lines{"[zkPfwNdfSetString]>", "[zkPfwNdfSetString] RegCreateKeyExW error 5",
                     "[zkPfwNdfSetString]>", "[zkPfwNdfSetString] parameter (1, text)",
                     "[zkPfwNdfSetString] RegSetValueExW Error 5", "[zkPfwNdfSetString]< -10003"}));
}

TEST_F(Diagnostics, ArgumentsAreCheckedFirstAndVistaIsRefused)
{
    const ImportPatch vista = ReportWindows(6, 0);
    EXPECT_EQ(zkPfwNdfInstall(nullptr), PFW_ERR_INVALID_PARAMETER);
    EXPECT_EQ(zkPfwNdfUninstall(nullptr), PFW_ERR_INVALID_PARAMETER);
    EXPECT_EQ(zkPfwNdfSetString(1, nullptr), PFW_ERR_INVALID_PARAMETER);
    EXPECT_EQ(zkPfwNdfSetString(0, L"text"), PFW_ERR_INVALID_PARAMETER);
    EXPECT_EQ(zkPfwNdfSetString(5, L"text"), PFW_ERR_INVALID_PARAMETER);

    m_log.Clear();
    EXPECT_EQ(zkPfwNdfInstall(m_helper.c_str()), PFW_ERR_UNSUPPORTED_OS);
    EXPECT_EQ(zkPfwNdfUninstall(m_helper.c_str()), PFW_ERR_UNSUPPORTED_OS);
    EXPECT_EQ(zkPfwNdfSetString(1, L"text"), PFW_ERR_UNSUPPORTED_OS);
    EXPECT_EQ(m_log.Messages(kErrorTag), (Lines{"[zkPfwNdfInstall] Not Win7", "[zkPfwNdfUninstall] Not Win7",
                                                "[zkPfwNdfSetString] Not Win7 or later"}));
    EXPECT_EQ(m_suite.TakeJournal(), Lines{});
    EXPECT_FALSE(m_classKey.Has(L"RepairTitle"));
}

} // namespace
