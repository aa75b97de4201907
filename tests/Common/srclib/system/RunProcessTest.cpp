#include "system/RunProcess.h"
#include "system/MessagePump.h"
#include "system/SidMembership.h"

#include "../security/AccessProbe.h"
#include "ChildCommand.h"
#include "MessageWindow.h"
#include "support/Eventually.h"

using namespace ZkCommon;
using namespace ZkCommon::System;

namespace {

constexpr DWORD kPatienceMs = 60000;
constexpr DWORD kAtOnce = 0;

struct Launcher : testing::Test {
    DWORD AwaitExitCode()
    {
        const UniqueHandle process(information.hProcess);
        const UniqueHandle thread(information.hThread);
        EXPECT_EQ(GetProcessIdOfThread(thread.Get()), information.dwProcessId);
        EXPECT_EQ(WaitForSingleObject(process.Get(), kPatienceMs), WAIT_OBJECT_0);
        EXPECT_TRUE(GetExitCodeProcess(process.Get(), &exitCode));
        return exitCode;
    }

    const ProcessAttributes none;
    PROCESS_INFORMATION information{};
    DWORD exitCode = 1000;
    DWORD error = 1000;
};

TEST_F(Launcher, WaitingGivesTheExitCode)
{
    EXPECT_TRUE(RunProcessAndWait(none, ChildCommand("exit 42"), &exitCode, &kPatienceMs, &error));
    EXPECT_EQ(exitCode, 42u);
    EXPECT_EQ(error, 0u);
    EXPECT_TRUE(RunProcessAndWait(none, ChildCommand("exit 1").c_str(), nullptr, nullptr, nullptr));

    information.dwProcessId = 1;
    EXPECT_TRUE(RunProcess(none, ChildCommand("exit 3"), true, false, nullptr, nullptr, &exitCode,
                           &information, &error));
    EXPECT_EQ(exitCode, 3u);
    EXPECT_EQ(information.hProcess, nullptr);
    EXPECT_EQ(information.dwProcessId, 0u);
}

TEST_F(Launcher, AMissingProgramOrCommandLineIsRefused)
{
    EXPECT_FALSE(RunProcess(none, "NoSuchProgram.exe", &error));
    EXPECT_EQ(error, 2u);
    EXPECT_FALSE(RunProcessAndWaitPumping(none, nullptr, &exitCode, &kPatienceMs, &error));
    EXPECT_EQ(error, 160u);
}

TEST_F(Launcher, TheProgramGetsTheWindowStateAndTheSecurityAskedFor)
{
    const std::string command = ChildCommand("show -");
    ASSERT_TRUE(RunProcess(none, command, true, &information, &error));
    EXPECT_EQ(AwaitExitCode(), DWORD{SW_SHOWNORMAL});

    const bool show = false;
    EXPECT_TRUE(RunProcessAndWait(none, command, &show, &exitCode, &kPatienceMs, &error));
    EXPECT_EQ(exitCode, DWORD{SW_HIDE});

    ASSERT_TRUE(RunProcess(ProcessAttributes(AccessControl::ObjectKind::Process, false), command,
                           &information, &error));
    EXPECT_EQ(EntriesOfObject(information.hProcess).size(), 7u);
    EXPECT_EQ(AwaitExitCode(), 99u);
}

TEST_F(Launcher, TheProgramRunsOnAfterATimeOutOrWithoutAWait)
{
    const std::string name = UniqueName();
    const std::string command = ChildCommand("wait " + name);
    const UniqueHandle release(CreateEventA(nullptr, TRUE, FALSE, name.c_str()));
    const UniqueHandle job(CreateJobObjectA(nullptr, nullptr));
    ASSERT_TRUE(AssignProcessToJobObject(job.Get(), GetCurrentProcess()));
    const auto children = [&] {
        JOBOBJECT_BASIC_ACCOUNTING_INFORMATION counts{};
        QueryInformationJobObject(job.Get(), JobObjectBasicAccountingInformation, &counts, sizeof(counts),
                                  nullptr);
        return counts.ActiveProcesses - 1;
    };

    for (const bool pump : {false, true}) {
        EXPECT_FALSE(RunProcess(none, command, true, pump, nullptr, &kAtOnce, &exitCode, nullptr, &error));
        EXPECT_EQ(error, 258u);
    }
    EXPECT_TRUE(RunProcess(none, command, &error));
    EXPECT_TRUE(RunProcess(none, command, true, &error));
    EXPECT_EQ(children(), 4u);

    SetEvent(release.Get());
    EXPECT_TRUE(Eventually([&] { return children() == 0; }));
}

TEST_F(Launcher, APumpingWaitServesTheWindowsOfItsThread)
{
    MessageWindow window;
    const std::string command =
        ChildCommand("send " + std::to_string(reinterpret_cast<std::intptr_t>(window.Get())));
    EXPECT_TRUE(RunProcessAndWaitPumping(none, command, &exitCode, &kPatienceMs, &error));
    EXPECT_EQ(exitCode, MessageWindow::kReply);
    EXPECT_EQ(WaitWithMessagePump(nullptr, 0), WAIT_FAILED);
}

TEST(MessagePump, ARequestToQuitIsLeftForTheThreadsOwnLoop)
{
    const MessageWindow window;
    const UniqueHandle never(CreateEventA(nullptr, TRUE, FALSE, nullptr));
    PostQuitMessage(7);
    EXPECT_EQ(WaitWithMessagePump(never.Get(), kAtOnce), DWORD{WAIT_TIMEOUT});

    MSG message{};
    ASSERT_TRUE(PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(message.message, UINT{WM_QUIT});
    EXPECT_EQ(message.wParam, 7u);
}

TEST(SidMembership, FollowsTheEffectiveTokenOfTheThread)
{
    const auto belongsTo = [](WELL_KNOWN_SID_TYPE group) {
        bool isMember = true;
        DWORD error = 1;
        EXPECT_TRUE(CheckWellKnownSidMembership(&isMember, group, &error));
        EXPECT_EQ(error, 0u);
        return isMember;
    };
    EXPECT_FALSE(belongsTo(WinLocalSystemSid));
    EXPECT_TRUE(belongsTo(WinBuiltinAdministratorsSid));
    const AsOrdinaryUser user;
    EXPECT_FALSE(belongsTo(WinBuiltinAdministratorsSid));
    EXPECT_TRUE(belongsTo(WinWorldSid));
}

TEST(SidMembership, AGroupThatNeedsADomainIsAnError)
{
    bool isMember = true;
    DWORD error = 0;
    EXPECT_FALSE(CheckWellKnownSidMembership(&isMember, WinAccountAdministratorSid, &error));
    EXPECT_FALSE(isMember);
    EXPECT_EQ(error, DWORD{ERROR_INVALID_PARAMETER});
}

} // namespace
