#include "scm/ServiceHelpers.h"

#include "scm/ServiceConnection.h"
#include "support/Eventually.h"
#include "support/FirewallKeyFixture.h"
#include "support/Mishaps.h"
#include "support/ScopedService.h"

#include <gtest/gtest.h>

namespace {

using Names = std::vector<std::wstring>;

constexpr DWORD kFails = ScriptedStates::kQueryFails;
constexpr DWORD kRising = ScriptedStates::kRising;

class ServiceHelpers : public testing::Test {
protected:
    int Install(const wchar_t* displayName = L"Wide") const
    {
        return InstallServiceW(SERVICE_WIN32_OWN_PROCESS, L"ZkPfw", displayName,
                               m_service.QuotedExecutable().c_str(), SERVICE_DEMAND_START, nullptr, nullptr);
    }

    FirewallKeyFixture m_key;
    ScopedService m_service;
};

} // namespace

TEST_F(ServiceHelpers, EachMemberHasItsOwnAnswerForAMissingService)
{
    DWORD error = 0, state = SERVICE_RUNNING;
    EXPECT_EQ(CanAccessServiceA("ZkPfw", GENERIC_READ), 0);
    EXPECT_EQ(CanAccessServiceW(L"ZkPfw", GENERIC_READ), 0);
    EXPECT_EQ(CanAccessServiceEx(L"ZkPfw", GENERIC_READ, &error), 0);
    EXPECT_EQ(error, 1060u);
    EXPECT_EQ(GetServiceStatus("ZkPfw", &state), -1);
    EXPECT_EQ(state, 0u);
    EXPECT_EQ(IsServiceStateRunning("ZkPfw"), -1);
    EXPECT_EQ(IsServiceStateStopped("ZkPfw"), -1);
    EXPECT_EQ(ChangeServiceStartTypeW(L"ZkPfw", SERVICE_DISABLED), -16);
    EXPECT_EQ(RemoveServiceW(L"ZkPfw"), 0);
    EXPECT_EQ(StopServiceAndWait("ZkPfw"), -10002);
    EXPECT_EQ(StartServiceAndWait("ZkPfw"), -10002);
    EXPECT_EQ(GetLastError(), 1060u);
}

TEST_F(ServiceHelpers, EachFamilyHasItsOwnAnswerWhenTheManagerRefuses)
{
    const FailingImport refused("OpenSCManagerA", ERROR_ACCESS_DENIED);
    EXPECT_EQ(Install(), -1);
    EXPECT_EQ(CreateAutoStartServiceA(SERVICE_WIN32_OWN_PROCESS, "ZkPfw", "", "", 0, nullptr, nullptr), -1);
    EXPECT_EQ(ChangeServiceDescriptionW(L"ZkPfw", L""), -10);
    EXPECT_EQ(StartServiceAndWait("ZkPfw"), -10002);
    EXPECT_EQ(GetLastError(), DWORD{ERROR_ACCESS_DENIED});
}

TEST_F(ServiceHelpers, TheNarrowMembersCreateChangeReplaceAndRemove)
{
    // No dependencies here: Wine's CreateServiceA garbles them.
    const auto create = [] {
        return CreateAutoStartServiceA(SERVICE_WIN32_OWN_PROCESS, "ZkPfw", "First", "C:\\first.exe",
                                       SERVICE_DISABLED, nullptr, "Group");
    };
    ASSERT_EQ(create(), 1);
    EXPECT_EQ(create(), -2);
    EXPECT_EQ(m_service.ReadConfig().startType, DWORD{SERVICE_AUTO_START});
    EXPECT_EQ(CanAccessServiceA("ZkPfw", GENERIC_READ), 1);

    EXPECT_EQ(ChangeServiceStartTypeA("ZkPfw", SERVICE_DISABLED), 1);
    EXPECT_EQ(ChangeServiceDependencyA("ZkPfw", "two\0three\0"), 1);
    EXPECT_EQ(ChangeServiceDescriptionA("ZkPfw", "Described"), 1);
    auto config = m_service.ReadConfig();
    EXPECT_EQ(config.startType, DWORD{SERVICE_DISABLED});
    EXPECT_EQ(config.dependencies, (Names{L"two", L"three"}));
    EXPECT_EQ(config.description, L"Described");
    EXPECT_EQ(config.group, L"Group");

    ASSERT_EQ(InstallServiceA(SERVICE_WIN32_OWN_PROCESS, "ZkPfw", "Second", "C:\\second.exe",
                              SERVICE_DEMAND_START, nullptr, nullptr),
              1);
    config = m_service.ReadConfig();
    EXPECT_EQ(config.displayName, L"Second");
    EXPECT_EQ(config.imagePath, L"C:\\second.exe");
    EXPECT_EQ(config.startType, DWORD{SERVICE_DEMAND_START});
    EXPECT_EQ(config.description, L"");

    EXPECT_EQ(RemoveServiceA("ZkPfw"), 1);
    EXPECT_FALSE(m_service.Exists());
}

TEST_F(ServiceHelpers, ARunningServiceIsStartedOnceAndStoppedForItsReplacement)
{
    ASSERT_EQ(Install(), 1);
    DWORD error = 1;
    EXPECT_EQ(CanAccessServiceEx(L"ZkPfw", GENERIC_READ, nullptr), 0);
    EXPECT_EQ(CanAccessServiceEx(L"ZkPfw", GENERIC_READ, &error), 1);
    EXPECT_EQ(error, 0u);
    EXPECT_EQ(IsServiceStateStopped("ZkPfw"), 1);
    EXPECT_EQ(IsServiceStateRunning("ZkPfw"), 0);
    EXPECT_EQ(StopServiceAndWait("ZkPfw"), 4);

    ASSERT_EQ(StartServiceAndWait("ZkPfw"), 0);
    ASSERT_TRUE(Eventually([] { return IsServiceStateRunning("ZkPfw") == 1; }));
    EXPECT_EQ(StartServiceAndWait("ZkPfw"), 3);

    ASSERT_EQ(Install(L"Replacement"), 1);
    EXPECT_EQ(m_service.ReadConfig().displayName, L"Replacement");
    EXPECT_EQ(m_service.State(), DWORD{SERVICE_STOPPED});
    EXPECT_FALSE(m_key.GetDword(L"IpcPort").value_or(0)) << "the old service still listens";
}

TEST_F(ServiceHelpers, AReplacementGivesUpOnAnOldServiceThatWillNotGo)
{
    ASSERT_EQ(Install(), 1);
    {
        const FailingImport undeletable("DeleteService", ERROR_ACCESS_DENIED);
        EXPECT_EQ(Install(), -3);
        EXPECT_EQ(RemoveServiceW(L"ZkPfw"), 0);
    }

    const Scm::Connection heldOpen(GENERIC_READ, "ZkPfw", GENERIC_READ);
    EXPECT_EQ(RemoveServiceW(L"ZkPfw"), 1);
    EXPECT_EQ(RemoveServiceW(L"ZkPfw"), 1) << "a pending deletion counts";

    const ImportPatch stopAccepted("ControlService", [](SC_HANDLE, DWORD, SERVICE_STATUS*) { return TRUE; });
    const ScriptedStates neverStops({ScriptedStates::Answer{SERVICE_STOP_PENDING}});
    const SkippedPauses pauses;
    EXPECT_EQ(Install(), -4);
    EXPECT_EQ(GetLastError(), DWORD{ERROR_SERVICE_MARKED_FOR_DELETE});
    EXPECT_EQ(neverStops.Queries(), 600);
    EXPECT_EQ(pauses.Count(500), 600 + 6);
    EXPECT_EQ(pauses.Count(100), 101);
}

TEST_F(ServiceHelpers, ALockedDatabaseFailsTheChangeAtOnce)
{
    ASSERT_EQ(Install(), 1);
    const struct {
        DWORD lockError;
        BOOL statusKnown, stillLocked;
        int expected;
    } cases[] = {
        {ERROR_ACCESS_DENIED, TRUE, TRUE, -11},
        {ERROR_SERVICE_DATABASE_LOCKED, FALSE, TRUE, -13},
        {ERROR_SERVICE_DATABASE_LOCKED, TRUE, TRUE, -14},
        {ERROR_SERVICE_DATABASE_LOCKED, TRUE, FALSE, -15},
    };
    for (const auto& test : cases) {
        const FailingImport lock("LockServiceDatabase", test.lockError);
        const ImportPatch query("QueryServiceLockStatusA",
                                [&](SC_HANDLE, QUERY_SERVICE_LOCK_STATUSA* status, DWORD size, DWORD*) {
                                    EXPECT_EQ(size, 280u);
                                    status->fIsLocked = test.stillLocked;
                                    return test.statusKnown;
                                });
        EXPECT_EQ(ChangeServiceStartTypeW(L"ZkPfw", SERVICE_DISABLED), test.expected);
        EXPECT_EQ(lock.Calls(), 1);
    }
    EXPECT_EQ(m_service.ReadConfig().startType, DWORD{SERVICE_DEMAND_START});
}

TEST_F(ServiceHelpers, AFailedChangeTellsItsStepAndUnlocksTheDatabase)
{
    ASSERT_EQ(Install(), 1);
    int unlocks = 0;
    const ImportPatch unlock("UnlockServiceDatabase", [&](SC_LOCK lock) -> BOOL {
        ++unlocks;
        return unlock.Original<decltype(UnlockServiceDatabase)>()(lock);
    });
    const auto describeWithout = [](const char* import) {
        const FailingImport failing(import, ERROR_ACCESS_DENIED);
        return ChangeServiceDescriptionW(L"ZkPfw", L"text");
    };
    EXPECT_EQ(describeWithout("OpenServiceW"), -16);
    EXPECT_EQ(describeWithout("LoadLibraryA"), -17);
    EXPECT_EQ(describeWithout("GetProcAddress"), -19);
    {
        const ImportPatch refusing("GetProcAddress", [] { return +[] { return FALSE; }; });
        EXPECT_EQ(ChangeServiceDescriptionW(L"ZkPfw", L"text"), -18);
    }
    const FailingImport refused("ChangeServiceConfigA", ERROR_INVALID_PARAMETER);
    EXPECT_EQ(ChangeServiceStartTypeW(L"ZkPfw", SERVICE_DISABLED), -17);
    EXPECT_EQ(unlocks, 5);
}

TEST(WaitForServiceState, LastsWhileTheServiceMakesProgressAndFailsOnlyWithAQuery)
{
    constexpr DWORD kPending = SERVICE_START_PENDING, kRunning = SERVICE_RUNNING;
    const struct {
        const char* what;
        std::vector<ScriptedStates::Answer> answers;
        int timeoutMs;
        BOOL result;
        int queries;
        DWORD error = ERROR_SUCCESS;
    } cases[] = {
        {"there already", {{kRunning}}, 0, TRUE, 1},
        {"progress", {{kPending, 1}, {kPending, 2}, {kPending, 3}, {kRunning}}, -1, TRUE, 4},
        {"stalled", {{kPending, 5}}, -1, TRUE, 2},
        {"a new state is progress", {{SERVICE_STOPPED, 5}, {kPending, 0}, {kPending, 1}}, -1, TRUE, 4},
        {"time-out", {{kPending, kRising}}, 950, TRUE, 11, ERROR_TIMEOUT},
        {"failed query", {{kPending}, {kFails}}, -1, FALSE, 2},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.what);
        const ScriptedStates states(test.answers);
        const SkippedPauses pauses;
        SERVICE_STATUS status{};
        SetLastError(ERROR_SUCCESS);
        const BOOL result = WaitForServiceState(nullptr, kRunning, &status, test.timeoutMs);
        const DWORD error = GetLastError();
        EXPECT_EQ(result, test.result);
        EXPECT_EQ(error, test.error);
        EXPECT_EQ(states.Queries(), test.queries);
    }
}
