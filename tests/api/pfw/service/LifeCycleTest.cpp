// The built DLL against the Service Control Manager, with the stand-in running as a Windows service.
#include "ZkPfwApi.h"

#include "support/ApiModule.h"
#include "support/Eventually.h"
#include "support/FirewallKeyFixture.h"
#include "support/Mishaps.h"
#include "support/ScopedService.h"

#include <gtest/gtest.h>

namespace {

using Names = std::vector<std::wstring>;

constexpr DWORD kRecover = 0x2;

class LifeCycle : public testing::Test {
protected:
    LifeCycle() { m_key.SetDword(L"WscRegistOnInstall", 0); }

    PfwStatus Install(const std::wstring& path) const
    {
        return zkPfwSrvInstall(path.c_str(), nullptr, nullptr);
    }
    PfwStatus Install() const { return Install(m_service.Executable()); }

    // A start ends when the service takes connections, which may be before Windows counts it as running.
    bool ComesToAcceptAStop() const
    {
        return Eventually([&] { return m_service.State() == SERVICE_RUNNING; });
    }

    // An existing file in the service's folder whose path has this many characters.
    std::wstring FileWithPathOf(size_t length) const
    {
        std::wstring path = m_service.Folder();
        path.resize(length, L'x');
        EXPECT_TRUE(CopyFileW(m_service.Executable().c_str(), (L"\\\\?\\" + path).c_str(), FALSE));
        return path;
    }

    const HMODULE m_dll = ApiModule();
    FirewallKeyFixture m_key;
    ScopedService m_service;
};

bool Ask(PfwStatus (*question)(PfwBool*), PfwStatus expected = PFW_OK)
{
    PfwBool answer = -1;
    EXPECT_EQ(question(&answer), expected);
    return answer != 0;
}

// For an open that must fail.
PfwStatus TryToOpen()
{
    void* handle = &handle;
    const PfwStatus status = zkPfwInitialize(&handle);
    EXPECT_EQ(handle, nullptr);
    return status;
}

} // namespace

TEST_F(LifeCycle, InstallStartStopRestartRecoverUninstall)
{
    m_key.Delete(L"WscRegistOnInstall");
    EXPECT_FALSE(Ask(zkPfwIsInstalled));
    ASSERT_EQ(zkPfwSrvInstall(m_service.Executable().c_str(), L"Shown name", L"Shown text"), PFW_OK);
    EXPECT_TRUE(Ask(zkPfwIsInstalled));
    EXPECT_FALSE(Ask(zkPfwIsRunning));

    ASSERT_EQ(zkPfwSrvStart(), PFW_OK);
    EXPECT_TRUE(Ask(zkPfwIsRunning));
    void* handle = nullptr;
    ASSERT_EQ(zkPfwInitialize(&handle), PFW_OK);
    EXPECT_EQ(zkPfwSrvStart(), PFW_SRV_ALREADY_RUNNING);
    EXPECT_EQ(zkPfwIdsSetState(handle, 1), PFW_OK);

    EXPECT_TRUE(ComesToAcceptAStop());
    EXPECT_EQ(zkPfwSrvStop(), PFW_OK);
    EXPECT_EQ(m_service.State(), DWORD{SERVICE_STOPPED});
    EXPECT_EQ(zkPfwIdsSetState(handle, 1), PFW_ERR_NOT_RUNNING);

    EXPECT_EQ(zkPfwSrvStart(), PFW_OK);
    EXPECT_TRUE(Eventually([&] { return zkPfwIdsSetState(handle, 1) == PFW_OK; }));
    EXPECT_EQ(zkPfwSrvChangeStartType(SERVICE_DEMAND_START), PFW_OK);
    EXPECT_EQ(zkPfwSetSrvProtection(handle, kRecover), PFW_OK);
    EXPECT_EQ(zkPfwFinalize(handle), PFW_OK);

    m_service.Remove();
    EXPECT_FALSE(Ask(zkPfwIsInstalled));
    ASSERT_EQ(zkPfwInitialize(&handle), PFW_OK);
    EXPECT_EQ(zkPfwIdsSetState(handle, 1), PFW_OK);
    const auto config = m_service.ReadConfig();
    EXPECT_EQ(config.imagePath, m_service.QuotedExecutable());
    EXPECT_EQ(config.displayName, L"Shown name");
    EXPECT_EQ(config.description, L"Shown text");
    EXPECT_EQ(config.startType, DWORD{SERVICE_DEMAND_START});
    EXPECT_EQ(zkPfwFinalize(handle), PFW_OK);

    // Now the recovery finds nothing to do.
    EXPECT_EQ(zkPfwInitialize(&handle), PFW_OK);
    EXPECT_EQ(zkPfwFinalize(handle), PFW_OK);

    EXPECT_TRUE(ComesToAcceptAStop());
    EXPECT_EQ(zkPfwSrvStop(), PFW_OK);
    EXPECT_EQ(zkPfwSrvUninstall(), PFW_OK);
    EXPECT_TRUE(Eventually([&] { return !m_service.Exists(); }));
    EXPECT_FALSE(Ask(zkPfwIsRunning, PFW_ERR_NOT_INSTALLED));
}

TEST_F(LifeCycle, TheRegistrationFollowsTheSettings)
{
    m_key.SetDword(L"StartType", SERVICE_DISABLED);
    ASSERT_EQ(Install(), PFW_OK);
    auto config = m_service.ReadConfig();
    EXPECT_EQ(config.type, DWORD{SERVICE_WIN32_OWN_PROCESS});
    EXPECT_EQ(config.startType, DWORD{SERVICE_AUTO_START});
    EXPECT_EQ(config.errorControl, DWORD{SERVICE_ERROR_NORMAL});
    EXPECT_EQ(config.account, L"LocalSystem");
    EXPECT_EQ(config.displayName, L"Corvane Personal Firewall");
    EXPECT_EQ(config.description, L"Manages the Corvane Personal Firewall");
    EXPECT_EQ(config.dependencies, (Names{L"zkwfp", L"zklwf"}));
    EXPECT_EQ(m_key.GetDword(L"StartType"), 2u);

    m_key.SetDword(L"CancelDependency", 1);
    m_key.SetString(L"ServiceDesc", L"Earlier text");
    ASSERT_EQ(zkPfwSrvInstall(m_service.Executable().c_str(), L"New name", L""), PFW_OK);
    config = m_service.ReadConfig();
    EXPECT_EQ(config.displayName, L"New name");
    EXPECT_EQ(config.description, L"Earlier text");
    EXPECT_EQ(config.dependencies, Names{});
}

TEST_F(LifeCycle, WithoutAPathTheExecutableBesideTheHostIsInstalled)
{
    for (const wchar_t* none : std::initializer_list<const wchar_t*>{nullptr, L""}) {
        m_key.Delete(L"InstallPath");
        ASSERT_EQ(zkPfwSrvInstall(none, nullptr, nullptr), PFW_OK);
        EXPECT_EQ(m_key.GetString(L"InstallPath"), BesideHost("").wstring());
        EXPECT_NE(m_service.ReadConfig().imagePath.find(BesideHost("ZkPfw.exe")), std::wstring::npos);
    }
}

TEST_F(LifeCycle, APathWithBlanksGetsExactlyOnePairOfQuotes)
{
    for (const std::wstring& path : {m_service.Executable().wstring(), FileWithPathOf(259)}) {
        const std::wstring quoted = L'"' + path + L'"';
        for (const std::wstring& given : {path, quoted}) {
            m_key.Delete(L"InstallPath");
            ASSERT_EQ(Install(given), PFW_OK) << given;
            EXPECT_EQ(m_service.ReadConfig().imagePath, quoted);
            EXPECT_EQ(m_key.GetString(L"InstallPath"), m_service.Folder());
        }
    }
}

TEST_F(LifeCycle, AnUnusablePathChangesNothing)
{
    ASSERT_EQ(Install(), PFW_OK);
    m_key.SetDword(L"StartType", SERVICE_DEMAND_START);

    // The first five would open, the overlong one also when cut.
    const std::wstring other = BesideHost("ZkPfw.exe");
    ASSERT_TRUE(SetCurrentDirectoryW(BesideHost("").c_str()));
    FileWithPathOf(259);
    const std::wstring paths[] = {
        L"ZkPfw.exe",       L"\".\\ZkPfw.exe\"", other.substr(0, 2) + L"ZkPfw.exe",
        other.substr(2),    FileWithPathOf(260), other + L".missing",
        m_service.Folder(), L'"' + other,        L'"' + other + L"\" /switch",
    };
    for (const std::wstring& path : paths) {
        EXPECT_EQ(Install(path), PFW_ERR_INVALID_INSTALL_PATH) << path;
        EXPECT_EQ(m_service.ReadConfig().imagePath, m_service.QuotedExecutable());
        EXPECT_EQ(m_key.GetString(L"InstallPath"), m_service.Folder());
        EXPECT_EQ(m_key.GetDword(L"StartType"), 3u);
    }
    DeleteFileW((L"\\\\?\\" + paths[4]).c_str());
}

TEST_F(LifeCycle, WithoutRightsEveryOperationFailsAndChangesNothing)
{
    ASSERT_EQ(Install(), PFW_OK);
    {
        const FailingImport denied("OpenSCManagerW", ERROR_ACCESS_DENIED, m_dll);
        EXPECT_FALSE(Ask(zkPfwIsInstalled, PFW_ERR_SERVICE_CONTROL));
    }
    const FailingImport denied("OpenSCManagerA", ERROR_ACCESS_DENIED, m_dll);
    EXPECT_EQ(Install(BesideHost("ZkPfw.exe")), PFW_ERR_SERVICE_CONTROL);
    EXPECT_EQ(zkPfwSrvStart(), PFW_ERR_SERVICE_CONTROL);
    EXPECT_EQ(zkPfwSrvChangeStartType(SERVICE_DISABLED), PFW_ERR_SERVICE_CONTROL);
    EXPECT_EQ(zkPfwSrvUninstall(), PFW_ERR_SERVICE_CONTROL);
    EXPECT_EQ(m_key.GetString(L"InstallPath"), m_service.Folder());
    EXPECT_EQ(m_key.GetDword(L"StartType"), 2u);
}

TEST_F(LifeCycle, AValueThatCannotBeStoredIsReportedAndNothingIsUndone)
{
    {
        const ReadOnlyValue installPath(L"InstallPath", m_dll);
        EXPECT_EQ(Install(), PFW_ERR_REGISTRY_WRITE);
        EXPECT_FALSE(Ask(zkPfwIsInstalled));
    }
    const ReadOnlyValue startType(L"StartType", m_dll);
    EXPECT_EQ(zkPfwSrvChangeStartType(SERVICE_DISABLED), PFW_ERR_REGISTRY_WRITE);
    EXPECT_EQ(m_service.ReadConfig().startType, DWORD{SERVICE_DISABLED});
    EXPECT_EQ(Install(), PFW_OK);
}

TEST_F(LifeCycle, EachWaitThatRunsOutHasItsOwnCode)
{
    ASSERT_EQ(Install(), PFW_OK);
    m_key.SetDword(L"ServiceRetry", 0);
    {
        const ScriptedStates stopping({ScriptedStates::Answer{SERVICE_STOP_PENDING}}, m_dll);
        EXPECT_EQ(zkPfwSrvStart(), PFW_ERR_STOP_PENDING_TIMEOUT);
    }
    {
        const SkippedPauses pauses(m_dll);
        EXPECT_EQ(zkPfwSrvStop(), PFW_ERR_CREATE_FAILED) << "a stopped service never gets ready";
    }
    EXPECT_EQ(zkPfwSrvStart(), PFW_ERR_START_TIMEOUT);
    ASSERT_TRUE(ComesToAcceptAStop());
    EXPECT_EQ(zkPfwSrvStop(), PFW_ERR_STOP_TIMEOUT);
}

TEST_F(LifeCycle, AFailedRecoveryTellsWhy)
{
    m_key.SetString(L"InstallPath", m_service.Folder());
    EXPECT_EQ(zkPfwSrvStart(), PFW_ERR_SERVICE_CONTROL);
    EXPECT_FALSE(m_service.Exists()) << "recovered without being asked to";

    m_key.SetDword(L"Protection", kRecover);
    const std::pair<std::wstring, PfwStatus> folders[] = {
        {L"", PFW_ERR_NOT_INSTALLED},
        {m_service.Folder() + L"gone", PFW_ERR_INVALID_INSTALL_PATH},
        {L".", PFW_ERR_INVALID_INSTALL_PATH},
        {m_service.Folder(), PFW_ERR_RECOVER_FAILED},
    };
    for (const auto& [folder, expected] : folders) {
        const FailingImport denied("OpenSCManagerA", ERROR_ACCESS_DENIED, m_dll);
        m_key.SetString(L"InstallPath", folder);
        EXPECT_EQ(zkPfwSrvStart(), expected) << folder;
        EXPECT_EQ(TryToOpen(), expected) << folder;
    }

    const FailingImport disabled("StartServiceA", ERROR_SERVICE_DISABLED, m_dll);
    EXPECT_EQ(zkPfwSrvStart(), PFW_ERR_SERVICE_CONTROL);
    EXPECT_TRUE(m_service.Exists());
    EXPECT_EQ(TryToOpen(), PFW_ERR_START_AFTER_RECOVER);
}

TEST_F(LifeCycle, UninstallingRemovesTheServicesValuesOnlyAndLetsItRunOn)
{
    m_key.SetDword(L"Protection", 1);
    EXPECT_EQ(zkPfwSrvUninstall(), PFW_ERR_SERVICE_CONTROL);
    EXPECT_TRUE(m_key.Has(L"Protection"));

    ASSERT_EQ(zkPfwSrvInstall(m_service.Executable().c_str(), L"Name", nullptr), PFW_OK);
    ASSERT_EQ(zkPfwSrvStart(), PFW_OK);
    ASSERT_TRUE(ComesToAcceptAStop());
    EXPECT_EQ(zkPfwSrvUninstall(), PFW_OK);
    for (const wchar_t* name : {L"InstallPath", L"Status", L"IpcPort", L"Protection", L"StartType"})
        EXPECT_FALSE(m_key.Has(name)) << name;
    EXPECT_TRUE(m_key.Has(L"ServiceName"));
    EXPECT_EQ(m_service.State(), DWORD{SERVICE_RUNNING});
    EXPECT_FALSE(Ask(zkPfwIsRunning, PFW_ERR_NOT_INSTALLED));
}
