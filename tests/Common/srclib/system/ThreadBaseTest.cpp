#include "system/ZkComn_ThreadBase.h"

#include "../security/AccessProbe.h"
#include "support/Eventually.h"
#include "support/ImportPatch.h"

#include <atomic>
#include <memory>

using namespace ZkCommon;

namespace {

constexpr DWORD kBriefMs = 10;

template <typename Action>
DWORD CodeThrownBy(Action action)
{
    try {
        action();
    } catch (Thread::Exception* thrown) {
        const std::unique_ptr<Thread::Exception> exception(thrown);
        EXPECT_EQ(exception->GetSourceFile(), "ZkComn_ThreadBase");
        return exception->GetErrorCode();
    }
    return 0;
}

bool IsOpen(HANDLE handle)
{
    DWORD flags = 0;
    return GetHandleInformation(handle, &flags);
}

struct ThreadBase : testing::Test {
    // Its exit code is the one that the system gives for a thread that still runs.
    static unsigned __stdcall Run(void* argument)
    {
        auto& self = *static_cast<ThreadBase*>(argument);
        self.runningId = GetCurrentThreadId();
        WaitForSingleObject(self.release.Get(), INFINITE);
        return STILL_ACTIVE;
    }

    const AccessControl::SecurityAttributes none;
    const UniqueHandle release{CreateEventA(nullptr, TRUE, FALSE, nullptr)};
    std::atomic<DWORD> runningId = 0;
    Thread::Base thread;
};

TEST_F(ThreadBase, RunsFromStartToItsEndWithThePriorityAndSecurityGiven)
{
    ASSERT_TRUE(thread.Create({AccessControl::ObjectKind::Thread, false}, Run, this));
    EXPECT_EQ(EntriesOfObject(thread.GetHandle()).size(), 7u);
    EXPECT_TRUE(thread.IsRunning());
    EXPECT_EQ(CodeThrownBy([&] { thread.Start(1000); }), DWORD{ERROR_INVALID_PARAMETER});
    EXPECT_EQ(CodeThrownBy([&] { thread.Wait(&kBriefMs); }), 258u);
    EXPECT_EQ(runningId, 0u);

    EXPECT_EQ(CodeThrownBy([&] { thread.StartAndWait(&kBriefMs, THREAD_PRIORITY_ABOVE_NORMAL); }), 258u);
    EXPECT_EQ(GetThreadPriority(thread.GetHandle()), THREAD_PRIORITY_ABOVE_NORMAL);
    EXPECT_TRUE(thread.IsRunning());

    SetEvent(release.Get());
    EXPECT_TRUE(thread.Wait(nullptr));
    EXPECT_EQ(runningId, thread.GetThreadId());
    EXPECT_FALSE(thread.IsRunning());

    HANDLE handle = thread.GetHandle();
    EXPECT_TRUE(thread.Close());
    EXPECT_FALSE(IsOpen(handle));
    EXPECT_EQ(CodeThrownBy([&] { thread.Close(); }), 6u);
}

TEST_F(ThreadBase, WithoutAThreadOrAProcedureEverythingIsRefused)
{
    EXPECT_FALSE(thread.IsRunning());
    EXPECT_FALSE(thread.CheckCreated(false));
    EXPECT_EQ(CodeThrownBy([&] { thread.Create(none, nullptr, nullptr); }), 6u);
    EXPECT_EQ(CodeThrownBy([&] { thread.Start(THREAD_PRIORITY_NORMAL); }), 6u);
    EXPECT_EQ(CodeThrownBy([&] { thread.Wait(nullptr); }), 6u);
    EXPECT_EQ(CodeThrownBy([&] { thread.Terminate(); }), 6u);
}

std::uintptr_t RefuseThread(void*, unsigned, ThreadProcedure, void*, unsigned, unsigned*)
{
    return 0;
}

TEST_F(ThreadBase, OnlyASuccessfulCreateClosesTheHandleHeldBefore)
{
    SetEvent(release.Get());
    thread.Create(none, Run, this);
    thread.StartAndWait(nullptr, THREAD_PRIORITY_NORMAL);
    HANDLE first = thread.GetHandle();
    {
        const ImportPatch patch("_beginthreadex", RefuseThread);
        EXPECT_EQ(CodeThrownBy([&] { thread.Create(none, Run, this); }), 1054u);
    }
    EXPECT_TRUE(IsOpen(first));

    thread.Create(none, Run, this);
    EXPECT_FALSE(IsOpen(first));
    thread.StartAndWait(nullptr, THREAD_PRIORITY_NORMAL);
    thread.Close();
}

TEST_F(ThreadBase, TerminateEndsTheThreadAndResetLeavesTheHandleToTheCaller)
{
    thread.Create(none, Run, this);
    thread.Start(THREAD_PRIORITY_NORMAL);
    ASSERT_TRUE(Eventually([&] { return runningId != 0; }));
    EXPECT_TRUE(thread.Terminate());
    thread.Wait(nullptr);

    const UniqueHandle handle(thread.GetHandle());
    thread.Reset();
    EXPECT_FALSE(thread.CheckCreated(false));
    DWORD exitCode = 0;
    EXPECT_TRUE(GetExitCodeThread(handle.Get(), &exitCode));
    EXPECT_EQ(exitCode, 995u);
}

} // namespace
