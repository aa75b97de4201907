#include "ConnectionFixture.h"

#include "support/Inbox.h"

namespace {

template <typename... Arguments>
void Nothing(Arguments...)
{}

// Tells when a wait thread has no signal left and really waits for the start, so that one pulse is enough.
// Make it while that thread is at work. It relies on Wine, where SignalObjectAndWait is one step.
class WaitForStart {
public:
    [[nodiscard]] bool HasBegun() const
    {
        return WaitForSingleObjectEx(m_begun.Get(), kPatienceMs, FALSE) == WAIT_OBJECT_0;
    }

private:
    static constexpr DWORD kPatienceMs = std::chrono::milliseconds(kPatience).count();

    DWORD Wait(DWORD count, const HANDLE* handles, BOOL all, DWORD ms)
    {
        const bool forTheService = ms == PfwIpcTiming().minimumTimeout;
        if (count != 3 || forTheService || m_used)
            return RealWait(count, handles, all, ms);
        EXPECT_EQ(ms, INFINITE);
        if (const DWORD pending = RealWait(count, handles, all, 0); pending != WAIT_TIMEOUT)
            return pending;
        m_used = true;
        const DWORD woken = SignalObjectAndWait(m_begun.Get(), handles[1], kPatienceMs, FALSE);
        return woken == WAIT_OBJECT_0 ? WAIT_OBJECT_0 + 1 : WAIT_FAILED;
    }

    const ZkCommon::UniqueHandle m_begun{CreateEventW(nullptr, TRUE, FALSE, nullptr)};
    std::atomic<bool> m_used = false;
    ImportPatch m_patch{"WaitForMultipleObjects", [this](DWORD count, const HANDLE* handles, BOOL all,
                                                         DWORD ms) { return Wait(count, handles, all, ms); }};
};

class Reconnection : public ConnectionFixture {
protected:
    std::vector<std::uint32_t> MasksSubscribed()
    {
        std::vector<std::uint32_t> masks;
        for (const Bytes& request : m_service.Messages(kCodeSubscribe)) {
            masks.push_back(request.U32At(88));
            EXPECT_EQ(request.U32At(92), 1u);
        }
        return masks;
    }

    bool HasReconnected() { return TimesLogged("SocketReInitialize Return (0)") != 0; }
};

TEST_F(Reconnection, AfterARestartRenewsTheClientIdAndEverySubscriptionInOrder)
{
    ASSERT_EQ(Open(), 0);
    ASSERT_EQ(zkPfwGssEnableEvent(m_handle, Nothing, nullptr), 0);
    ASSERT_EQ(zkPfwLocEnableEvent(m_handle, Nothing, nullptr), 0);
    ASSERT_EQ(zkPfwNicEnableEvent(m_handle, Nothing, nullptr), 0);
    ASSERT_EQ(zkPfwIpcEnableEvent(m_handle, Nothing, nullptr), 0);
    ASSERT_EQ(zkPfwIdsEnableEvent(m_handle, Nothing, nullptr), 0);
    ASSERT_EQ(zkPfwApfEnableEvent(
                  m_handle, [](PfwWord, const PfwApfAskInfo*, void*) { return 0ul; }, nullptr),
              0);
    ASSERT_EQ(zkPfwFwSetEvent(m_handle, 0xFFFFFFFF, Nothing, nullptr), 0);
    ASSERT_EQ(zkPfwFwSetEvent(m_handle, 0x4, nullptr, nullptr), 0);

    m_service.Stop();
    ASSERT_TRUE(Logged("Exit ReceiveThread"));
    m_service.ClearRecord();
    m_service.Start();
    ASSERT_TRUE(PulseUntil([&] { return HasReconnected(); }));

    EXPECT_EQ(Unstamped(m_service.Messages().front()), ExpectedRequest(0, kCodeOpen));
    EXPECT_EQ(MasksSubscribed(),
              (std::vector<std::uint32_t>{0x1, 0x2, 0x8, 0x10, 0x20, 0x40, 0x80, 0x1000, 0x2000, 0x80000000,
                                          0x40020000, 0x200, 0x400, 0x800, 0x40000, 0x4000}));
    EXPECT_EQ(GetState(), 0);
    EXPECT_EQ(m_service.AcceptedCount(), 2u);
}

TEST_F(Reconnection, WaitsForTheSignalOnceTheServiceHasGone)
{
    ASSERT_EQ(Open({.pause = 1}), 0);
    m_service.Stop();
    ASSERT_TRUE(Logged("Exit ReceiveThread"));
    m_service.Start({.pulse = false});

    EXPECT_EQ(GetState(), -10023);
    EXPECT_TRUE(m_log.Has(kErrorTag, "GetPort Return Error: Socket == INVALID_SOCKET"));
    ASSERT_TRUE(PulseUntil([&] { return HasReconnected(); }));
    EXPECT_EQ(GetState(), 0);
}

TEST_F(Reconnection, IsNotHeldUpByACallToTheServiceThatDied)
{
    ASSERT_EQ(Open(), 0);
    Ignore(kCodeSetState);
    auto call = Async([&] { return zkPfwIdsSetState(m_handle, 1); });
    ASSERT_TRUE(Received(kCodeSetState));
    m_service.Crash();
    ASSERT_TRUE(Logged("Exit ReceiveThread"));

    m_service.Start();
    ASSERT_TRUE(PulseUntil([&] { return HasReconnected(); }));
    EXPECT_EQ(call.get(), -10009);
    EXPECT_EQ(GetState(), 0);
}

TEST_F(Reconnection, StartsOverWhenTheServiceRestartsUnderOneOfItsOwnRequests)
{
    for (const std::uint32_t code : {kCodeOpen, kCodeSubscribe}) {
        ASSERT_EQ(Open(), 0);
        ASSERT_EQ(zkPfwIdsEnableEvent(m_handle, Nothing, nullptr), 0);
        m_service.ClearRecord();
        m_log.Clear();
        Ignore(code);
        m_service.DropConnections();
        ASSERT_TRUE(Received(code));
        m_service.Crash();

        // The wait thread's own request ends at once, without waiting for the service's return.
        ASSERT_TRUE(Logged("CallPfwService Return (-10009)")) << code;
        m_service.SetHook({});
        m_service.Start();
        ASSERT_TRUE(PulseUntil([&] { return m_service.PushEvent(EventBody(kEventIds)) == 1; })) << code;
        EXPECT_EQ(zkPfwFinalize(m_handle), 0);
    }
}

TEST_F(Reconnection, AFirstOpenWhoseServiceDiedEndsWhenTheServiceIsBack)
{
    Ignore(kCodeOpen);
    auto open = Async([&] { return Open(); });
    ASSERT_TRUE(Received(kCodeOpen));
    m_service.Crash();
    ASSERT_TRUE(Logged("Exit ReceiveThread"));
    m_service.Start();
    EXPECT_EQ(open.get(), -10009);
}

TEST_F(Reconnection, NeedsOnePulseOfAServiceThatWentSlowlyAndIsBackOnItsOldPort)
{
    ASSERT_EQ(Open(), 0);
    m_service.StopServing();
    ASSERT_TRUE(Logged("SocketInitialize() error (-10023)", 3));

    const WaitForStart wait;
    m_service.Crash();
    ASSERT_TRUE(wait.HasBegun());
    m_service.Start({.samePort = true});
    ASSERT_TRUE(Reconnected());
    EXPECT_EQ(GetState(), 0);
}

TEST_F(Reconnection, NeverConnectsToItselfButRepeatsUntilTheServiceIsBack)
{
    ASSERT_EQ(Open({.pause = 1}), 0);
    {
        const BindTo selfConnect(*m_key.GetDword(L"IpcPort"));
        m_service.StopServing();
        ASSERT_TRUE(Logged("SocketInitialize() error (-10023)", 2));

        // No attempt may hold the port when the service wants it back.
        const WaitForStart wait;
        m_service.Crash();
        ASSERT_TRUE(wait.HasBegun());
    }
    EXPECT_TRUE(m_log.Has(kErrorTag, "Failure in connect : WSAGetLastError(10061)"));
    m_service.Start({.samePort = true});
    ASSERT_TRUE(Reconnected());
    EXPECT_EQ(GetState(), 0);
}

TEST_F(Reconnection, NoticesAStartWhoseOnePulseCameDuringAFailingAttempt)
{
    // The second service listens elsewhere, and says so only when the attempt has long failed.
    for (const StartOptions restart : {StartOptions{.samePort = true}, StartOptions{.port = false}}) {
        ASSERT_EQ(Open({.pause = 1}), 0);
        m_log.Clear();
        std::atomic<bool> first = true;
        ImportPatch slowRefusal("WSASocketW", [&](int family, int type, int protocol, WSAPROTOCOL_INFOW* info,
                                                  GROUP group, DWORD flags) {
            if (!first.exchange(false))
                return slowRefusal.Original<decltype(WSASocketW)>()(family, type, protocol, info, group,
                                                                    flags);
            m_service.Stop();
            m_service.Start(restart);
            return INVALID_SOCKET;
        });
        m_service.DropConnections();
        if (!restart.port) {
            ASSERT_TRUE(Logged("SocketInitialize() error (-10024)"));
            m_service.PublishPort();
        }
        ASSERT_TRUE(Reconnected()) << restart.port;
        EXPECT_EQ(GetState(), 0);
        EXPECT_EQ(zkPfwFinalize(m_handle), 0);
    }
}

TEST_F(Reconnection, MakesUpForABreakBeforeTheHandleWasRegistered)
{
    m_service.Intercept(kCodeOpen, [&](const ConnectionPtr& connection, const Bytes& request) {
        connection->Send(m_service.DefaultReply(connection, request));
        if (connection->Number() == 0)
            connection->Drop();
    });
    const DWORD opener = GetCurrentThreadId();
    ImportPatch slow("WaitForMultipleObjects",
                     [&, opener](DWORD count, const HANDLE* handles, BOOL all, DWORD ms) {
                         const DWORD woken = RealWait(count, handles, all, ms);
                         if (GetCurrentThreadId() == opener && !m_service.Messages(kCodeOpen).empty()) {
                             EXPECT_TRUE(Eventually([&] { return !m_log.Messages(kErrorTag).empty(); }));
                         }
                         return woken;
                     });
    ASSERT_EQ(Open(), 0);
    EXPECT_TRUE(m_log.Messages(kErrorTag).at(0).starts_with("Cannot find PfwApiData"));
    ASSERT_TRUE(Reconnected());
    EXPECT_EQ(GetState(), 0);
}

TEST_F(Reconnection, NeverBringsBackACallbackThatWasJustRemoved)
{
    ASSERT_EQ(Open(), 0);
    ASSERT_EQ(zkPfwIdsEnableEvent(m_handle, Nothing, nullptr), 0);
    ASSERT_EQ(zkPfwNicEnableEvent(m_handle, Nothing, nullptr), 0);

    // Both go when the reconnection has decided to renew the first and is about to build that request.
    constexpr std::size_t kSubscribeSize = 96;
    std::atomic<bool> first = true;
    std::vector<std::future<PfwStatus>> removals;
    ImportPatch patch("calloc", [&](std::size_t count, std::size_t size) {
        if (size == kSubscribeSize && first.exchange(false)) {
            m_log.Clear();
            removals.push_back(Async([&] { return zkPfwIdsEnableEvent(m_handle, nullptr, nullptr); }));
            removals.push_back(Async([&] { return zkPfwNicEnableEvent(m_handle, nullptr, nullptr); }));
            EXPECT_TRUE(Logged("CallPfwService Enter", removals.size()));
        }
        return patch.Original<decltype(calloc)>()(count, size);
    });
    m_service.DropConnections();
    ASSERT_TRUE(Reconnected());

    ASSERT_EQ(removals.size(), 2u);
    for (auto& removal : removals)
        EXPECT_EQ(removal.get(), 0);
    for (const auto isEnabled : {zkPfwIdsIsEventEnabled, zkPfwNicIsEventEnabled}) {
        PfwBool subscribed = 1;
        EXPECT_EQ(isEnabled(&subscribed), 0);
        EXPECT_FALSE(subscribed);
    }
    EXPECT_EQ(m_service.LastConnection()->Subscriptions(), 0u);
}

TEST_F(Reconnection, ThatIsRefusedIsRepeatedAtOnceAndThenWithPauses)
{
    ASSERT_EQ(Open(), 0);
    std::vector<std::size_t> connectionsAtPause;
    ImportPatch watch("WaitForSingleObject", [&](HANDLE handle, DWORD ms) {
        if (ms == 200)
            connectionsAtPause.push_back(m_service.AcceptedCount());
        return WaitForSingleObjectEx(handle, ms == 200 ? 0 : ms, FALSE);
    });
    m_service.SetHook([](const ConnectionPtr& connection, const Bytes& request) {
        return connection->Number() <= 4 && connection->Send(ReplyTo(request, -77));
    });
    m_service.DropConnections();
    ASSERT_TRUE(Reconnected());
    EXPECT_EQ(connectionsAtPause, (std::vector<std::size_t>{3, 4, 5}));
    EXPECT_EQ(TimesLogged("InitializeIpcHandle() error (-77)"), 4u);
    EXPECT_EQ(GetState(), 0);
}

TEST_F(Reconnection, ThatIsDroppedAtARenewalPausesTooAndEndsWithTheService)
{
    ASSERT_EQ(Open(), 0);
    ASSERT_EQ(zkPfwIdsEnableEvent(m_handle, Nothing, nullptr), 0);
    std::vector<std::size_t> connectionsAtPause;
    Inbox<bool> atThirdPause, goOn;
    ImportPatch watch("WaitForSingleObject", [&](HANDLE handle, DWORD ms) {
        if (ms != 200)
            return WaitForSingleObjectEx(handle, ms, FALSE);
        connectionsAtPause.push_back(m_service.AcceptedCount());
        if (connectionsAtPause.size() == 3) {
            atThirdPause.Put(true);
            goOn.Take();
        }
        return WaitForSingleObjectEx(handle, 0, FALSE);
    });
    m_service.Intercept(kCodeSubscribe, [](const ConnectionPtr& connection, auto&) { connection->Drop(); });
    m_service.DropConnections();
    ASSERT_TRUE(atThirdPause.Take());
    EXPECT_EQ(connectionsAtPause, (std::vector<std::size_t>{3, 4, 5}));

    // Each of those breaks has asked for a reconnection, which must not outlive the service.
    const WaitForStart wait;
    m_service.Crash();
    goOn.Put(true);
    ASSERT_TRUE(wait.HasBegun());
    EXPECT_EQ(TimesLogged("SocketReInitialize Enter"), 4u);

    m_service.SetHook({});
    m_service.Start({.samePort = true});
    ASSERT_TRUE(Reconnected(5));
    EXPECT_EQ(m_service.PushEvent(EventBody(kEventIds)), 1u);
}

TEST_F(Reconnection, AfterAConnectionThatDidNotLastWaitsOutThePauseFromItsStart)
{
    struct Case {
        bool subscribed;     // then a renewal is the last request of an attempt
        ULONGLONG attemptMs; // taken by the service over the open
        ULONGLONG lastedMs;  // from the end of the attempt to the drop
        bool refusedOnce;    // the paced attempt fails, and is repeated
        std::vector<DWORD> pauses;
    };
    const Case cases[] = {{false, 0, 0, false, {200}},
                          {true, 0, 0, false, {200}},
                          {true, 50, 100, false, {50}},
                          {true, 0, 200, false, {}},
                          {false, 0, 0, true, {200, 200}}};

    std::atomic<ULONGLONG> now = 1'000'000;
    ImportPatch clock("GetTickCount64", [&]() -> ULONGLONG { return now; });
    std::atomic<DWORD> waitThread = 0;
    Inbox<bool> backInItsWait;
    ImportPatch watchWaits(
        "WaitForMultipleObjects", [&](DWORD count, const HANDLE* handles, BOOL all, DWORD ms) {
            if (count != 3 || ms != INFINITE)
                return RealWait(count, handles, all, ms);
            waitThread = GetCurrentThreadId();
            // A signal left over from a failed attempt wakes it at once, and is no rest.
            if (const DWORD pending = RealWait(count, handles, all, 0); pending != WAIT_TIMEOUT)
                return pending;
            backInItsWait.Put(true);
            return RealWait(count, handles, all, ms);
        });
    std::vector<DWORD> pauses;
    ImportPatch watchPauses("WaitForSingleObject", [&](HANDLE handle, DWORD ms) {
        const bool pause = GetCurrentThreadId() == waitThread && ms != INFINITE;
        if (pause)
            pauses.push_back(ms);
        return WaitForSingleObjectEx(handle, pause ? 0 : ms, FALSE);
    });

    for (const auto& [subscribed, attemptMs, lastedMs, refusedOnce, expected] : cases) {
        ASSERT_EQ(Open(), 0);
        if (subscribed) {
            ASSERT_EQ(zkPfwIdsEnableEvent(m_handle, Nothing, nullptr), 0);
        }
        ASSERT_TRUE(backInItsWait.Take());

        // The first reconnection follows the opening thread's connection, and comes at once.
        for (int round = 0; round < 2; ++round) {
            pauses.clear();
            const std::size_t accepted = m_service.AcceptedCount();
            const bool refused = refusedOnce && round == 1;
            m_service.SetHook([&, refused, accepted, attemptMs](const ConnectionPtr& connection,
                                                                const Bytes& request) {
                if (request.U32At(24) == kCodeOpen)
                    now += attemptMs;
                return refused && connection->Number() == accepted && connection->Send(ReplyTo(request, -77));
            });
            now += lastedMs;
            m_service.DropConnections();
            ASSERT_TRUE(backInItsWait.Take());
            EXPECT_EQ(m_service.AcceptedCount(), accepted + 1 + refused);
            EXPECT_EQ(pauses, round == 0 ? std::vector<DWORD>{} : expected)
                << subscribed << attemptMs << lastedMs << refusedOnce;
        }
        EXPECT_EQ(m_service.LastConnection()->Subscriptions() != 0, subscribed);
        EXPECT_EQ(zkPfwFinalize(m_handle), 0);
    }
}

TEST_F(Reconnection, WithoutAnOpenHandleBuildsNothingAndIsNotRepeated)
{
    std::atomic<int> waitsForASignal = 0;
    ImportPatch watch("WaitForMultipleObjects", [&](DWORD count, const HANDLE* handles, BOOL all, DWORD ms) {
        waitsForASignal += count == 3 && ms == INFINITE;
        return RealWait(count, handles, all, ms);
    });
    const CAutoApiData temporary(CApiData::CreateInstance());
    ASSERT_TRUE(Eventually([&] { return m_service.OpenCount() == 1; }));
    m_service.DropConnections();
    ASSERT_TRUE(Eventually([&] { return waitsForASignal == 2; }));
    EXPECT_EQ(TimesLogged("SocketReInitialize Enter"), 1u);
    EXPECT_EQ(m_service.AcceptedCount(), 1u);
}

TEST_F(Reconnection, AnAskAnswerDoesNotGoToTheNewConnection)
{
    ASSERT_EQ(Open(), 0);
    std::promise<void> reconnected;
    auto mayDecide = reconnected.get_future();
    const auto decideLate = [](PfwWord, const PfwApfAskInfo*, void* context) {
        static_cast<std::future<void>*>(context)->wait();
        return 1ul;
    };
    ASSERT_EQ(zkPfwApfEnableEvent(m_handle, decideLate, &mayDecide), 0);
    ASSERT_EQ(m_service.PushEvent(EventBody(kEventAsk)), 1u);
    ASSERT_TRUE(Logged("Enter EventSendThread"));

    m_service.DropConnections();
    ASSERT_TRUE(Reconnected());
    reconnected.set_value();
    ASSERT_TRUE(Logged("Exit EventSendThread"));
    EXPECT_TRUE(m_log.Has(kErrorTag, "Failure in send : WSAGetLastError(10057)"));
    EXPECT_EQ(GetState(), 0);
    EXPECT_TRUE(m_service.Messages(kCodeAnswer).empty());
}

TEST_F(Reconnection, AStartSignalOnAHealthyConnectionChangesNothing)
{
    const ZkCommon::UniqueHandle started(CreateEventW(nullptr, TRUE, TRUE, L"Global\\ZkPfwEventSrvExec"));
    SetEvent(started.Get());
    std::atomic<int> pauses = 0;
    ImportPatch watch("WaitForSingleObject", [&](HANDLE handle, DWORD ms) {
        pauses += ms == 200;
        return WaitForSingleObjectEx(handle, ms, FALSE);
    });
    ASSERT_EQ(Open(), 0);
    m_log.Clear();
    const int before = pauses;
    ASSERT_TRUE(Eventually([&] { return pauses > before + 1; }));

    EXPECT_EQ(GetState(), 0);
    EXPECT_EQ(zkPfwFinalize(m_handle), 0);
    EXPECT_EQ(m_service.AcceptedCount(), 1u);
}

TEST_F(Reconnection, ThatWaitsForThePortDoesNotHoldUpTheClose)
{
    ASSERT_EQ(Open({.pause = 240000}), 0);
    m_service.PublishPort(false);
    m_service.DropConnections();
    ASSERT_TRUE(Logged("SocketInitialize Enter", 2));
    EXPECT_EQ(zkPfwFinalize(m_handle), -10023);
}

TEST_F(Reconnection, ThatWaitsForTheOpenReplyDoesNotHoldUpTheClose)
{
    ASSERT_EQ(Open(), 0);
    Ignore(kCodeOpen);
    m_service.DropConnections();
    ASSERT_TRUE(Received(kCodeOpen, 2));
    EXPECT_EQ(zkPfwFinalize(m_handle), -10023);
    EXPECT_TRUE(Eventually([&] { return m_service.OpenCount() == 0; }));
}

TEST_F(Reconnection, TheWaitThreadEndsOnAFailedWait)
{
    std::atomic<int> failedWaits = 0;
    ImportPatch fail("WaitForMultipleObjects", [&](DWORD count, const HANDLE* handles, BOOL all, DWORD ms) {
        if (count != 3 || ms != INFINITE)
            return RealWait(count, handles, all, ms);
        ++failedWaits;
        return WAIT_FAILED;
    });
    ASSERT_EQ(Open(), 0);
    EXPECT_EQ(zkPfwFinalize(m_handle), 0);
    EXPECT_EQ(failedWaits, 1);
}

} // namespace
