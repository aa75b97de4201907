#include "ConnectionFixture.h"

#include "support/LockWatch.h"

namespace {

class Call : public ConnectionFixture {
protected:
    void SetUp() override { ASSERT_EQ(Open(), 0); }

    // The service answers a getter with whatever `answer` makes of the request, as it is.
    void AnswerRaw(std::function<Bytes(const Bytes&)> answer, bool thenDrop = false)
    {
        m_service.Intercept(kCodeGetState, [=](const ConnectionPtr& connection, const Bytes& request) {
            connection->Send(answer(request));
            if (thenDrop)
                connection->Drop();
        });
    }
};

TEST_F(Call, GoesOutInOneUndelayedSendStampedWithTheTickCount)
{
    int sends = 0;
    BOOL noDelay = FALSE;
    ImportPatch patch("WSASend", [&](SOCKET socket, WSABUF* buffers, DWORD count, DWORD* sent, DWORD flags,
                                     OVERLAPPED* io, LPWSAOVERLAPPED_COMPLETION_ROUTINE routine) {
        int size = sizeof noDelay;
        getsockopt(socket, IPPROTO_TCP, TCP_NODELAY, reinterpret_cast<char*>(&noDelay), &size);
        ++sends;
        return patch.Original<decltype(WSASend)>()(socket, buffers, count, sent, flags, io, routine);
    });

    const DWORD before = GetTickCount();
    ASSERT_EQ(zkPfwIdsSetState(m_handle, 0x11223344), 0);
    const Bytes request = m_service.LastMessage();
    EXPECT_LE(request.U32At(20) - before, GetTickCount() - before);
    EXPECT_EQ(Unstamped(request), Bytes(92)
                                      .Text(0, "ZPCL")
                                      .U64(8, m_service.LastConnection()->ClientId())
                                      .U32(24, 38)
                                      .U32(32, 92)
                                      .U32(88, 0x11223344));
    EXPECT_EQ(sends, 1);
    EXPECT_TRUE(noDelay);
}

TEST_F(Call, ReadsOnUntilAMessageIsWhole)
{
    m_service.Intercept(kCodeGetState, [](const ConnectionPtr& connection, const Bytes& request) {
        connection->SendInPieces(EventMessage(EventBody(kEventLocation)) + StateReply(request, 7), 61);
    });
    EXPECT_EQ(GetState(), 0);
    EXPECT_EQ(m_state, 7u);
    EXPECT_EQ(TimesLogged("Received invalid header"), 0u);
}

TEST_F(Call, SkipsOneHeaderForABadMagicOrAnUnknownKind)
{
    AnswerRaw([](const Bytes& request) {
        const Bytes header = StateReply(request, 1).Slice(0, 88);
        return Bytes(header).Text(0, "ZPCL") + Bytes(header).U16(16, 2) + StateReply(request, 7);
    });
    EXPECT_EQ(GetState(), 0);
    EXPECT_EQ(m_state, 7u);
    EXPECT_EQ(TimesLogged("Received invalid header"), 1u);
}

TEST_F(Call, TakesOutputsOnlyFromAReplyThatHasThemAll)
{
    const struct {
        std::int32_t result;
        std::size_t payloadSize;
        PfwStatus expected;
        PfwDword state;
    } cases[] = {
        {-5, 4, -5, 0x07070707},         {0, 9000, 0, 0x07070707}, {0, 3, -10000, kUntouched},
        {-10013, 4, -10023, kUntouched}, {-5, 0, -5, kUntouched},
    };
    for (const auto& c : cases) {
        m_service.AnswerWith(kCodeGetState, c.result, Bytes(c.payloadSize, 7));
        EXPECT_EQ(GetState(), c.expected) << c.result << " with " << c.payloadSize;
        EXPECT_EQ(m_state, c.state) << c.result << " with " << c.payloadSize;
    }
}

TEST_F(Call, AnImpossibleLengthEndsTheConnection)
{
    std::size_t breaks = 0;
    for (const std::int32_t length : {87, -1, (256 << 20) + 1, INT32_MAX}) {
        AnswerRaw([=](const Bytes& request) { return ReplyTo(request).I32(32, length); });
        EXPECT_EQ(GetState(), -10023) << length;
        ASSERT_TRUE(Reconnected(++breaks));
    }
}

TEST_F(Call, AReplyCutOffIsDropped)
{
    AnswerRaw([](const Bytes& request) { return StateReply(request, 7).Slice(0, 90); }, true);
    EXPECT_EQ(GetState(), -10023);
    EXPECT_EQ(m_state, kUntouched);
    EXPECT_TRUE(m_log.Has(kErrorTag, "Recv failed."));
}

TEST_F(Call, AWholeReplyWinsOverABreakJustAfterIt)
{
    AnswerRaw([](const Bytes& request) { return StateReply(request, 7); }, true);
    const DWORD caller = GetCurrentThreadId();
    ImportPatch late("WaitForMultipleObjects",
                     [&, caller](DWORD count, const HANDLE* handles, BOOL all, DWORD timeout) {
                         if (GetCurrentThreadId() == caller) {
                             EXPECT_TRUE(Logged("Exit ReceiveThread"));
                         }
                         return RealWait(count, handles, all, timeout);
                     });
    EXPECT_EQ(GetState(), 0);
    EXPECT_EQ(m_state, 7u);
}

TEST_F(Call, AReplyThatBeatsTheTimeOutIsTakenAndWakesNoLaterCall)
{
    AnswerRaw([](const Bytes& request) { return StateReply(request, 7); });
    const DWORD caller = GetCurrentThreadId();
    std::atomic<bool> raced = false;
    // The reply is stored as the clock runs out, and its wake-up comes after the wait has ended.
    ImportPatch late("WaitForMultipleObjects",
                     [&, caller](DWORD count, const HANDLE* handles, BOOL all, DWORD timeout) {
                         const DWORD woken = RealWait(count, handles, all, timeout);
                         if (GetCurrentThreadId() != caller || woken != WAIT_OBJECT_0 || raced.exchange(true))
                             return woken;
                         SetEvent(handles[0]);
                         return static_cast<DWORD>(WAIT_TIMEOUT);
                     });
    EXPECT_EQ(GetState(), 0);
    EXPECT_EQ(m_state, 7u);
    ASSERT_TRUE(raced);
    EXPECT_EQ(GetState(), 0);
    EXPECT_EQ(m_state, 7u);
}

TEST_F(Call, AFailedWaitIsAConnectionFailure)
{
    Ignore(kCodeGetState);
    const DWORD caller = GetCurrentThreadId();
    ImportPatch fail(
        "WaitForMultipleObjects", [&](DWORD count, const HANDLE* handles, BOOL all, DWORD timeout) {
            return GetCurrentThreadId() == caller ? WAIT_FAILED : RealWait(count, handles, all, timeout);
        });
    EXPECT_EQ(GetState(), -10023);
}

TEST_F(Call, TheLateReplyOfATimedOutCallIsDroppedOnce)
{
    // With the clock stopped, the second call would get the number of the first.
    ImportPatch stopped("GetTickCount", []() -> DWORD { return 1000; });
    const DWORD caller = GetCurrentThreadId();
    {
        Ignore(kCodeGetState);
        ImportPatch impatient(
            "WaitForMultipleObjects", [&](DWORD count, const HANDLE* handles, BOOL all, DWORD ms) {
                return RealWait(count, handles, all, GetCurrentThreadId() == caller ? 0 : ms);
            });
        ASSERT_EQ(GetState(), -10009);
        ASSERT_TRUE(Received(kCodeGetState));
    }
    const Bytes late = StateReply(m_service.LastMessage(), 1);

    AnswerRaw([](const Bytes& request) { return StateReply(request, 2); });
    EXPECT_EQ(GetState(), 0);
    EXPECT_EQ(m_state, 2u);

    AnswerRaw([=](const Bytes& request) { return late + StateReply(request, 3); });
    EXPECT_EQ(GetState(), 0);
    EXPECT_EQ(m_state, 3u);

    AnswerRaw([=](const Bytes&) { return late; });
    EXPECT_EQ(GetState(), 0);
    EXPECT_EQ(m_state, 1u);
    EXPECT_EQ(TimesLogged("This API has already expired"), 1u);
}

TEST_F(Call, NeitherRequestNorAnswerIsSentWithoutItsAuthenticationBlock)
{
    const auto decide = [](PfwWord, const PfwApfAskInfo*, void*) -> PfwDword { return 1; };
    ASSERT_EQ(zkPfwApfEnableEvent(m_handle, decide, nullptr), 0);
    m_service.ClearRecord();
    {
        ImportPatch nameless("gethostname", [](char*, int) {
            WSASetLastError(WSAEFAULT);
            return SOCKET_ERROR;
        });
        EXPECT_EQ(zkPfwIdsSetState(m_handle, 1), -10023);
        ASSERT_EQ(m_service.PushEvent(EventBody(kEventAsk)), 1u);
        ASSERT_TRUE(Logged("Exit EventSendThread"));
    }
    EXPECT_EQ(TimesLogged("MagicEx:Can not collect local data1(10014)"), 2u);
    EXPECT_EQ(GetState(), 0);
    EXPECT_EQ(m_service.Messages().size(), 1u);
}

TEST_F(Call, AnAskAnswerWaitsForTheReplyToTheCallInFlight)
{
    const auto decide = [](PfwWord, const PfwApfAskInfo*, void*) -> PfwDword { return 1; };
    ASSERT_EQ(zkPfwApfEnableEvent(m_handle, decide, nullptr), 0);
    Ignore(kCodeGetState);
    std::atomic<DWORD> caller = 0;
    auto call = Async([&] {
        caller = GetCurrentThreadId();
        return GetState();
    });
    ASSERT_TRUE(Received(kCodeGetState));
    const Bytes reply = StateReply(m_service.LastMessage(), 7);

    const LockWatch callLock(caller);
    EXPECT_EQ(m_service.PushEvent(EventBody(kEventAsk)), 1u);
    EXPECT_TRUE(Eventually([&] { return callLock.WasMet() || !m_service.Messages(kCodeAnswer).empty(); }));
    EXPECT_TRUE(m_service.Messages(kCodeAnswer).empty());

    m_service.LastConnection()->Send(reply);
    EXPECT_EQ(call.get(), 0);
    EXPECT_TRUE(Received(kCodeAnswer));
    EXPECT_TRUE(Logged("Exit EventSendThread"));
}

TEST_F(Call, APartialSendEndsTheConnection)
{
    std::atomic<bool> first = true;
    {
        ImportPatch partial("WSASend", [&](SOCKET socket, WSABUF* buffers, DWORD, DWORD* sent, DWORD,
                                           OVERLAPPED*, LPWSAOVERLAPPED_COMPLETION_ROUTINE) {
            *sent = send(socket, buffers->buf, first.exchange(false) ? 50 : buffers->len, 0);
            return 0;
        });
        // The break reaches the waiting call before the call gives up, and leaves it a wake-up.
        const DWORD caller = GetCurrentThreadId();
        ImportPatch brokenFirst("shutdown", [&, caller](SOCKET socket, int how) {
            const int result = brokenFirst.Original<decltype(shutdown)>()(socket, how);
            if (GetCurrentThreadId() == caller) {
                EXPECT_TRUE(Logged("Exit ReceiveThread"));
            }
            return result;
        });
        EXPECT_EQ(GetState(), -10023);
        ASSERT_TRUE(Reconnected());
    }
    EXPECT_EQ(GetState(), 0);
    // That wake-up ended neither the reconnection's own request nor the call after it.
    EXPECT_EQ(TimesLogged("SocketReInitialize Enter"), 1u);
}

TEST_F(Call, ManyThreadsEachGetTheirOwnReply)
{
    std::vector<std::future<int>> threads;
    for (std::uint32_t thread = 0; thread < 4; ++thread) {
        threads.push_back(Async([this, thread] {
            int wrong = 0;
            for (std::uint32_t mine = thread << 16; mine < (thread << 16) + 100; ++mine) {
                std::uint32_t echoed = 0;
                const auto read = [&](PfwConstBytes payload) { return ReadRecord(payload, 0, echoed); };
                wrong += ServiceCall("Echo", m_handle).Send(PfwApiCode::StiGetInfo, mine, read) != 0 ||
                         echoed != mine;
            }
            return wrong;
        }));
    }
    for (auto& thread : threads)
        EXPECT_EQ(thread.get(), 0);
}

TEST_F(Call, LeavesTheHostsRandomSequenceAlone)
{
    std::srand(5);
    const int expected = std::rand();
    std::srand(5);
    ASSERT_EQ(GetState(), 0);
    EXPECT_EQ(std::rand(), expected);
}

class Timeout : public ConnectionFixture {
protected:
    // Only a wait that is meant to run out gets the short time-out, so that a busy machine cannot fail the
    // others.
    static constexpr DWORD kMarked = 240001;

    void SetUp() override
    {
        m_key.SetDword(L"IPCTimeout", kMarked);
        ASSERT_EQ(Open(), 0);
    }

    PfwStatus Impatiently(auto work)
    {
        const DWORD caller = GetCurrentThreadId();
        ImportPatch patch("WaitForMultipleObjects", [&, caller](DWORD count, const HANDLE* handles, BOOL all,
                                                                DWORD ms) {
            return RealWait(count, handles, all, GetCurrentThreadId() == caller && ms == kMarked ? 300 : ms);
        });
        return work();
    }
};

TEST_F(Timeout, ComesFromTheRegistryButIsAtLeastFourMinutes)
{
    for (const auto& [stored, used] : {std::pair<DWORD, DWORD>{1000, 240000}, {0x80000000, 0x80000000}}) {
        m_key.SetDword(L"IPCTimeout", stored);
        EXPECT_EQ(ReadIpcTimeout({}), used);
    }
    m_key.Delete(L"IPCTimeout");
    EXPECT_EQ(ReadIpcTimeout({}), 240000u);
}

TEST_F(Timeout, ASendThatTheServiceDoesNotTakeEndsTheConnection)
{
    m_service.LastConnection()->StopReading();
    PfwCount room = 64 << 20;
    const auto sendMuch = [&] {
        return ServiceCall("Much", m_handle).QueryList(PfwApiCode::StiGetInfo, {1, 8}, nullptr, room);
    };
    EXPECT_EQ(Impatiently(sendMuch), -10023);
    EXPECT_TRUE(m_log.Has(kErrorTag, "Failure in send : WSAGetLastError(10060)"));
    ASSERT_TRUE(Reconnected());
    EXPECT_EQ(GetState(), 0);
}

TEST_F(Timeout, ACallWhoseServiceDiedRunsOutAndNothingReconnects)
{
    Ignore(kCodeGetState);
    std::atomic<DWORD> caller = 0;
    std::atomic<ULONGLONG> skipped = 0;
    std::atomic<int> looksAtClock = 0;
    ImportPatch clock("GetTickCount64", [&]() -> ULONGLONG {
        if (GetCurrentThreadId() != caller)
            return GetTickCount();
        ++looksAtClock;
        return GetTickCount() + skipped;
    });
    auto call = Async([&] {
        caller = GetCurrentThreadId();
        return GetState();
    });
    ASSERT_TRUE(Received(kCodeGetState));
    m_service.Crash();
    ASSERT_TRUE(Logged("Exit ReceiveThread"));
    EXPECT_TRUE(Eventually([&] { return looksAtClock > 2; }));
    skipped = kMarked;
    EXPECT_EQ(call.get(), -10009);
    EXPECT_EQ(GetState(), -10008);
    EXPECT_EQ(TimesLogged("SocketReInitialize Enter"), 0u);
}

TEST_F(Timeout, ANewConnectionForgetsTheExpiredNumbers)
{
    Ignore(kCodeGetState);
    ASSERT_EQ(Impatiently([&] { return GetState(); }), -10009);
    ASSERT_TRUE(Received(kCodeGetState));
    const Bytes sameNumber = StateReply(m_service.LastMessage(), 7);

    m_service.DropConnections();
    ASSERT_TRUE(Reconnected());
    m_service.Intercept(kCodeGetState,
                        [=](const ConnectionPtr& connection, auto&) { connection->Send(sameNumber); });
    EXPECT_EQ(GetState(), 0);
    EXPECT_EQ(m_state, 7u);
}

} // namespace
