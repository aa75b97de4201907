#include "PfwServiceCtrl.h"

#include "base/Owner.h"
#include "pfw/Common/wsc/SecurityCenter.h"
#include "support/FirewallKeyFixture.h"
#include "support/Mishaps.h"
#include "support/ScopedService.h"

#include <gtest/gtest.h>

namespace {

constexpr DWORD kFails = ScriptedStates::kQueryFails;

class PfwServiceCtrl : public testing::Test {
protected:
    PfwServiceCtrl() { m_key.SetDword(L"WscRegistOnInstall", 0); }

    PfwStatus Install() const { return InstallPfwService(m_service.Executable().c_str()); }

    FirewallKeyFixture m_key;
    ScopedService m_service;
};

// The calls that change what the Security Center shows.
SecurityCenter::Calls Changes(SecurityCenter& center)
{
    auto calls = center.Take();
    std::erase_if(calls, [](const std::string& call) {
        return !call.starts_with("Register") && !call.starts_with('U');
    });
    return calls;
}

} // namespace

TEST_F(PfwServiceCtrl, NothingIsInstalledWithoutAPath)
{
    EXPECT_EQ(InstallPfwService(nullptr), PFW_ERR_INVALID_PARAMETER);
    EXPECT_EQ(InstallPfwService(L""), PFW_ERR_INVALID_INSTALL_PATH);
    EXPECT_EQ(ReInstallService(), PFW_ERR_NOT_INSTALLED);
    EXPECT_FALSE(m_service.Exists());
}

TEST_F(PfwServiceCtrl, TheSecurityCenterIsToldButItsFailuresDoNotCount)
{
    SecurityCenter center;
    center.Fail("Register", E_FAIL);
    center.Fail("U", E_FAIL);
    m_key.Delete(L"WscRegistOnInstall");
    m_key.SetString(L"ProductName", L"Product");

    EXPECT_EQ(Install(), PFW_OK);
    EXPECT_EQ(Changes(center), (SecurityCenter::Calls{"Register '' 'Product' 0", "UpdateStatus 1"}));
    EXPECT_EQ(UninstallService(), PFW_OK);
    EXPECT_EQ(Changes(center), SecurityCenter::Calls{"Unregister"});

    EXPECT_EQ(UninstallService(), PFW_ERR_SERVICE_CONTROL);
    m_key.SetDword(L"WscRegistOnInstall", 0);
    EXPECT_EQ(Install(), PFW_OK);
    EXPECT_EQ(center.Take(), SecurityCenter::Calls{});
}

TEST_F(PfwServiceCtrl, AStartWaitsOutAStopAndThenForTheMutex)
{
    ASSERT_EQ(Install(), PFW_OK);
    constexpr DWORD kStopping = SERVICE_STOP_PENDING, kStopped = SERVICE_STOPPED, kRunning = SERVICE_RUNNING;
    const struct {
        const char* what;
        std::optional<DWORD> retry;
        std::vector<ScriptedStates::Answer> states;
        bool mutex;
        PfwStatus result;
        int starts, pauses;
    } cases[] = {
        {"at once", {}, {{kStopped}, {kRunning}}, true, PFW_OK, 1, 0},
        {"after a stop",
         3,
         {{kStopping}, {kStopping}, {kStopping}, {kStopped}, {kRunning}},
         true,
         PFW_OK,
         1,
         2},
        {"endless stop", 3, {{kStopping}}, true, PFW_ERR_STOP_PENDING_TIMEOUT, 0, 3},
        {"lost while stopping", 3, {{kStopping}, {kFails}}, true, PFW_ERR_SERVICE_CONTROL, 0, 0},
        {"no mutex", {}, {{kStopped}, {kRunning}}, false, PFW_ERR_START_TIMEOUT, 1, 600},
        {"negative count", 0x80000000, {{kStopped}, {kRunning}}, true, PFW_ERR_START_TIMEOUT, 1, 0},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.what);
        test.retry ? m_key.SetDword(L"ServiceRetry", *test.retry) : m_key.Delete(L"ServiceRetry");
        const ZkCommon::UniqueHandle mutex(
            test.mutex ? CreateMutexW(nullptr, FALSE, L"Global\\ZkPfwSrvRunningMutex") : nullptr);
        int starts = 0;
        const ImportPatch start("StartServiceA", [&]() -> BOOL { return ++starts; });
        const ScriptedStates states(test.states);
        const SkippedPauses pauses;
        EXPECT_EQ(StartService(), test.result);
        EXPECT_EQ(starts, test.starts);
        EXPECT_EQ(pauses.Count(500), test.pauses);
    }
}

TEST_F(PfwServiceCtrl, AStopPollsOnWhenTheServiceSeemsStalled)
{
    ASSERT_EQ(Install(), PFW_OK);
    EXPECT_EQ(StopService(), PFW_SRV_NOT_ACTIVE);

    m_key.SetDword(L"ServiceRetry", 4);
    const ImportPatch accepted("ControlService", [] { return TRUE; });
    const ScriptedStates::Answer stopping{SERVICE_STOP_PENDING};
    const struct {
        const char* what;
        std::vector<ScriptedStates::Answer> states;
        PfwStatus result;
        int pauses;
    } cases[] = {
        {"slow", {stopping, stopping, stopping, {SERVICE_STOPPED}}, PFW_OK, 1},
        {"vanished", {stopping, stopping, {kFails}}, PFW_OK, 0},
        {"unreadable from the start", {{kFails}}, PFW_ERR_SERVICE_CONTROL, 0},
        {"stuck", {stopping}, PFW_ERR_STOP_TIMEOUT, 4},
    };
    for (const auto& test : cases) {
        const ScriptedStates states(test.states);
        const SkippedPauses pauses;
        EXPECT_EQ(StopService(), test.result) << test.what;
        EXPECT_EQ(pauses.Count(500), test.pauses) << test.what;
    }
}
