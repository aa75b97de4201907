#include "system/GEvent.h"
#include "system/MessagePump.h"
#include "system/NamedEvent.h"

#include "../security/AccessProbe.h"
#include "MessageWindow.h"
#include "support/Eventually.h"
#include "support/ImportPatch.h"

#include <atomic>
#include <future>

using namespace ZkCommon;

namespace {

// A pulse is lost on a watcher that is not waiting yet, so the tests repeat theirs.
struct GEvent : testing::Test {
    static void Count(const char* signalName, void* self)
    {
        EXPECT_EQ(signalName, UniqueName());
        ++static_cast<GEvent*>(self)->calls;
    }

    static bool HasMessage(MessageWindow& window)
    {
        System::WaitWithMessagePump(GetCurrentProcess(), 0);
        return window.received.has_value();
    }

    const std::string uniqueName = UniqueName();
    const char* const name = uniqueName.c_str();
    std::atomic<int> calls = 0;
    CGEvent signaller;
};

TEST_F(GEvent, HoldsBothEventsOrNeither)
{
    const std::string answerName = uniqueName + "_RET";
    CGEvent event;
    EXPECT_FALSE(event.Open(name));
    EXPECT_FALSE(CGEventHolder().Signal(name));
    EXPECT_FALSE(CGEventHolder().SignalAndWait(name));
    EXPECT_FALSE(event.StartPostThread());

    ASSERT_TRUE(event.Create(name));
    EXPECT_STREQ(event.GetName(), name);
    EXPECT_TRUE(IsNamedEventPresent(name) && IsNamedEventPresent(answerName.c_str()));
    {
        const AsOrdinaryUser user;
        EXPECT_TRUE(CGEvent().Create(name));
        EXPECT_TRUE(CGEventHolder().Signal(name));
    }
    event.Close();
    EXPECT_FALSE(IsNamedEventPresent(name) || IsNamedEventPresent(answerName.c_str()));

    const UniqueHandle inTheWay(CreateMutexA(nullptr, FALSE, ("Global\\" + answerName).c_str()));
    EXPECT_FALSE(event.Create(name));
    EXPECT_FALSE(IsNamedEventPresent(name));

    std::string longest = uniqueName;
    longest.resize(248, 'n');
    EXPECT_TRUE(event.Create(longest.c_str()));
    EXPECT_FALSE(event.Create((longest + 'n').c_str()));
}

TEST_F(GEvent, EveryListenerIsCalledAndOnlyThoseAskedToAnswerDo)
{
    CGEventHolder silent;
    ASSERT_TRUE(silent.ListenCallback(name, Count, this, FALSE));
    ASSERT_TRUE(signaller.Open(name));
    EXPECT_TRUE(Eventually([&] {
        EXPECT_FALSE(signaller.PulseAndWait(20));
        return calls >= 2;
    }));

    CGEventHolder answering;
    ASSERT_TRUE(answering.ListenCallback(
        name, [](const char*, void*) {}, nullptr, TRUE));
    const int before = calls;
    EXPECT_TRUE(Eventually([&] { return signaller.PulseAndWait(20) && calls > before; }));
}

TEST_F(GEvent, AnObjectRunsOneWatcherAndCloseWaitsForItsCallback)
{
    CGEvent listener;
    ASSERT_TRUE(listener.Create(name));
    EXPECT_FALSE(listener.StartCallbackThread());
    listener.SetCallback(
        [](const char*, void* counter) {
            ++*static_cast<std::atomic<int>*>(counter);
            Sleep(100);
            ++*static_cast<std::atomic<int>*>(counter);
        },
        &calls, FALSE);
    ASSERT_TRUE(listener.StartCallbackThread());
    EXPECT_FALSE(listener.StartPostThread());

    EXPECT_TRUE(Eventually([&] { return listener.Pulse() && calls > 0; }));
    listener.Close();
    EXPECT_EQ(calls % 2, 0);
}

TEST_F(GEvent, APostListenerPostsItsMessage)
{
    MessageWindow window;
    CGEventHolder listener;
    ASSERT_TRUE(listener.ListenPost(name, window.Get(), WM_APP, 5, -6));
    EXPECT_TRUE(Eventually([&] { return CGEventHolder().Signal(name) && HasMessage(window); }));
    EXPECT_EQ(window.received, (std::pair<WPARAM, LPARAM>(5, -6)));
    EXPECT_FALSE(window.wasSent);
}

TEST_F(GEvent, ASendListenerAnswersOnlyOnceTheWindowHasHandledItsMessage)
{
    MessageWindow window;
    CGEventHolder listener;
    ASSERT_TRUE(listener.ListenSend(name, window.Get(), WM_APP, 7, 8));
    ASSERT_TRUE(signaller.Open(name));
    const UniqueHandle answer(OpenEventA(SYNCHRONIZE, FALSE, ("Global\\" + uniqueName + "_RET").c_str()));

    EXPECT_TRUE(Eventually([&] {
        EXPECT_FALSE(signaller.PulseAndWait(20));
        return HasMessage(window);
    }));
    EXPECT_EQ(window.received, (std::pair<WPARAM, LPARAM>(7, 8)));
    EXPECT_TRUE(window.wasSent);
    EXPECT_EQ(System::WaitWithMessagePump(answer.Get(), 30000), WAIT_OBJECT_0);
}

TEST_F(GEvent, ClosingReleasesAWaitingSignallerButNoLaterOne)
{
    ASSERT_TRUE(signaller.Create(name));
    auto released = std::async(std::launch::async, [&] { return CGEventHolder().SignalAndWait(name); });
    EXPECT_TRUE(Eventually([&] {
        return CGEvent().Open(name) &&
               released.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    }));
    EXPECT_TRUE(released.get());

    // That answer still stands, and is none to the next signal.
    EXPECT_FALSE(signaller.PulseAndWait(0));
}

DWORD WINAPI TimeOutAtOnce(HANDLE, DWORD timeoutMs)
{
    EXPECT_NE(timeoutMs, INFINITE);
    return WAIT_TIMEOUT;
}

TEST_F(GEvent, SignalAndWaitGivesUpWhenNobodyAnswers)
{
    ASSERT_TRUE(signaller.Create(name));
    const ImportPatch patch("WaitForSingleObject", TimeOutAtOnce);
    EXPECT_FALSE(CGEventHolder().SignalAndWait(name));
}

} // namespace
