#include "ConnectionFixture.h"

#include "connection/PfwIpc.h"
#include "support/LockWatch.h"
#include "support/ResourceGauges.h"

#include <process.h>

#include <thread>

namespace {

using Opening = ConnectionFixture;
using Closing = ConnectionFixture;

constexpr PfwIpcTiming kHurried{.pause = 1};

std::uintptr_t NumberOf(void* handle)
{
    return reinterpret_cast<std::uintptr_t>(handle);
}

TEST_F(Opening, AndClosingSendBareHeadersAndTheSecondCloseFindsNothing)
{
    EXPECT_EQ(zkPfwInitialize(nullptr), -10012);
    ASSERT_EQ(zkPfwInitialize(&m_handle), 0);
    const std::uint64_t clientId = m_service.LastConnection()->ClientId();
    EXPECT_EQ(Unstamped(m_service.LastMessage()), Bytes(88).Text(0, "ZPCL").U32(32, 88));

    EXPECT_EQ(zkPfwFinalize(m_handle), 0);
    EXPECT_EQ(Unstamped(m_service.LastMessage()),
              Bytes(88).Text(0, "ZPCL").U64(8, clientId).U32(24, 1).U32(32, 88));
    EXPECT_TRUE(Eventually([&] { return m_service.OpenCount() == 0; }));
    EXPECT_EQ(zkPfwFinalize(m_handle), -10013);
    EXPECT_TRUE(m_log.Has(kTraceTag, "Exit zkPfwInitialize (0)", "ZkPfwApiInit.cpp"));
    EXPECT_EQ(TimesLogged("Exit zkPfwFinalize (0)"), 1u);
}

TEST_F(Opening, FailsWithoutUsingANumberWhenTheServiceCannotBeReached)
{
    ASSERT_EQ(Open(), 0);
    const std::uintptr_t first = NumberOf(m_handle);

    m_key.SetDword(L"Status", 2);
    EXPECT_EQ(Open(kHurried), -10001);
    EXPECT_TRUE(m_log.Has(kErrorTag, "Failure in CPfwIpc::Initialize (-10008)"));

    m_service.PublishReady();
    m_key.SetDword(L"IpcPort", 0x10000);
    EXPECT_EQ(Open(kHurried), -10001);
    EXPECT_TRUE(m_log.Has(kErrorTag, "Failure in CPfwIpc::Initialize (-10024)"));

    m_service.PublishPort();
    m_service.Crash();
    EXPECT_EQ(Open(kHurried), -10008);
    EXPECT_TRUE(m_log.Has(kErrorTag, "Failure in connect : WSAGetLastError(10061)"));
    EXPECT_EQ(m_handle, nullptr);

    m_service.Start();
    ASSERT_EQ(Open(), 0);
    EXPECT_EQ(NumberOf(m_handle), first + 1);
}

TEST_F(Opening, FailsRatherThanConnectToItselfOnAPortThatNobodyListensOn)
{
    m_service.StopServing();
    const BindTo selfConnect(*m_key.GetDword(L"IpcPort"));
    EXPECT_EQ(Open({.pause = 1, .minimumTimeout = 1000}), -10001);
    EXPECT_TRUE(m_log.Has(kErrorTag, "Failure in connect : WSAGetLastError(10061)"));
    EXPECT_EQ(TimesLogged("CallPfwService Enter"), 0u);
}

TEST_F(Opening, WaitsFiftyPausesForTheServiceToBeReady)
{
    m_service.PublishReady(false);
    int pauses = 0;
    int readyAfter = 0;
    ImportPatch patch("Sleep", [&](DWORD ms) {
        if (ms == 200 && ++pauses == readyAfter)
            m_service.PublishReady();
    });
    EXPECT_EQ(Open(), -10001);
    EXPECT_EQ(pauses, 50);
    readyAfter = 100;
    EXPECT_EQ(Open(), 0);
}

TEST_F(Opening, ThatIsRefusedLeavesANumberThatIsNotOpen)
{
    m_service.AnswerWith(kCodeOpen, -77);
    EXPECT_EQ(Open(), -77);
    EXPECT_NE(m_handle, nullptr);
    EXPECT_EQ(GetState(), -10013);
    EXPECT_TRUE(Eventually([&] { return m_service.OpenCount() == 0; }));

    m_service.Intercept(kCodeOpen, [](const ConnectionPtr& connection, auto&) { connection->Drop(); });
    EXPECT_EQ(Open(), -10023);
    EXPECT_EQ(m_handle, nullptr);
}

TEST_F(Opening, LeavesNothingBehindWhenAnEventOrAThreadCannotBeMade)
{
    ASSERT_EQ(Open(), 0);
    const std::size_t handles = CountKernelHandles();
    const DWORD caller = GetCurrentThreadId();
    int countdown = 0;
    const auto failsNow = [&] { return GetCurrentThreadId() == caller && countdown-- == 0; };

    ImportPatch events("CreateEventW", [&](SECURITY_ATTRIBUTES* security, BOOL manual, BOOL set,
                                           LPCWSTR name) {
        return failsNow() ? nullptr : events.Original<decltype(CreateEventW)>()(security, manual, set, name);
    });
    ImportPatch named(
        "CreateEventExW", [&](SECURITY_ATTRIBUTES* security, LPCWSTR name, DWORD flags, DWORD access) {
            EXPECT_EQ(access, DWORD{SYNCHRONIZE});
            return failsNow() ? nullptr
                              : named.Original<decltype(CreateEventExW)>()(security, name, flags, access);
        });
    ImportPatch threads("_beginthreadex", [&](void* security, unsigned stack,
                                              _beginthreadex_proc_type procedure, void* argument,
                                              unsigned flags, unsigned* id) {
        return failsNow() ? 0
                          : threads.Original<decltype(_beginthreadex)>()(security, stack, procedure, argument,
                                                                         flags, id);
    });

    const std::pair<int, const char*> cases[] = {
        {0, "Can't create event - Quit event"},         {1, "Can't create event - ReInit event"},
        {2, "Can't create event - Receive event"},      {3, "Can't create event = Receive fail event"},
        {4, "Can't open event - ZK_PFW_EVENT_API_SRV"}, {5, "Can't create wait thread"},
    };
    for (const auto& [step, message] : cases) {
        countdown = step;
        EXPECT_EQ(Open(), -10001) << message;
        EXPECT_EQ(TimesLogged(message), 1u) << message;
    }
    EXPECT_EQ(CountKernelHandles(), handles);

    countdown = 9;
    EXPECT_EQ(Open(), -10001);
    EXPECT_EQ(TimesLogged("Can't create receive thread"), 1u);
}

TEST_F(Opening, CleansWindowsSocketsUpOnceForEachStartThatWorked)
{
    int startError = 0;
    int cleanUps = 0;
    ImportPatch start("WSAStartup", [&](WORD, WSADATA*) { return startError; });
    ImportPatch cleanUp("WSACleanup", [&] { return cleanUps++ * 0; });

    for (const int error : {0, WSASYSNOTREADY}) {
        startError = error;
        ASSERT_EQ(Open(), 0);
        ASSERT_EQ(zkPfwFinalize(m_handle), 0);
        EXPECT_EQ(cleanUps, 1);
    }
    EXPECT_TRUE(m_log.Has(kErrorTag, "Failure in WSAStartup : WSAGetLastError(10091)"));
}

// Windows Sockets may count without a lock. The first of an open and a close to get there stays inside
// until the other comes in too or is held at the door.
TEST_F(Opening, NeverStartsWindowsSocketsWhileAnotherHandleCleansItUp)
{
    ASSERT_EQ(Open(), 0);
    void* const closing = m_handle;
    std::atomic<int> inside = 0;
    std::atomic<bool> together = false;
    std::atomic<bool> held = false;
    const auto enter = [&] {
        if (++inside > 1)
            together = true;
        while (!together && !held)
            Sleep(1);
    };
    ImportPatch door("AcquireSRWLockExclusive", [&](SRWLOCK* lock) {
        while (!TryAcquireSRWLockExclusive(lock)) {
            held = true;
            Sleep(1);
        }
    });
    ImportPatch start("WSAStartup", [&](WORD version, WSADATA* data) {
        enter();
        const int result = start.Original<decltype(WSAStartup)>()(version, data);
        --inside;
        return result;
    });
    ImportPatch cleanUp("WSACleanup", [&] {
        enter();
        const int result = cleanUp.Original<decltype(WSACleanup)>()();
        --inside;
        return result;
    });

    auto opening = Async([&] { return Open(); });
    EXPECT_EQ(zkPfwFinalize(closing), 0);
    EXPECT_EQ(opening.get(), 0);
    EXPECT_FALSE(together);
}

TEST_F(Closing, RemovesTheHandleWhateverTheServiceDoes)
{
    const std::pair<std::function<void()>, PfwStatus> cases[] = {
        {[&] { m_service.AnswerWith(kCodeClose, -77); }, -77},
        {[&] { m_service.Intercept(kCodeClose, [](auto& connection, auto&) { connection->Drop(); }); },
         -10023},
        {[&] { m_key.Delete(L"InstallPath"); }, -10007},
        {[&] { m_service.Stop(); }, 0},
    };
    for (const auto& [mishap, expected] : cases) {
        ASSERT_EQ(Open(), 0);
        mishap();
        EXPECT_EQ(zkPfwFinalize(m_handle), expected);
        EXPECT_FALSE(IsValidPfwHandle(m_handle)) << expected;
        EXPECT_TRUE(Eventually([&] { return m_service.OpenCount() == 0; })) << expected;
        m_key.SetString(L"InstallPath", m_installFolder.Path());
    }
    EXPECT_EQ(m_service.AcceptedCount(), std::size(cases));
    EXPECT_EQ(m_service.Messages(kCodeClose).size(), 2u);
}

TEST_F(Closing, EndsTheCallInFlightAndThoseQueuedBehindIt)
{
    ASSERT_EQ(Open({.closeGrace = 240000}), 0);
    Ignore(kCodeSetState);
    m_log.Clear();
    std::vector<std::future<PfwStatus>> calls;
    for (int i = 0; i < 3; ++i)
        calls.push_back(Async([&] { return zkPfwIdsSetState(m_handle, 1); }));
    ASSERT_TRUE(Received(kCodeSetState));
    ASSERT_TRUE(Logged("CallPfwService Enter", calls.size()));

    EXPECT_EQ(zkPfwFinalize(m_handle), 0);
    for (auto& call : calls)
        EXPECT_EQ(call.get(), -10023);
    EXPECT_EQ(m_service.Messages(kCodeSetState).size(), 1u);
}

TEST_F(Closing, DoesNotWaitLongForAServiceThatIsStuckInARequest)
{
    ASSERT_EQ(Open({.closeGrace = 50}), 0);
    m_service.Intercept(kCodeGetState,
                        [](const ConnectionPtr& connection, auto&) { connection->StopReading(); });
    auto call = Async([&] { return GetState(); });
    ASSERT_TRUE(Received(kCodeGetState));
    EXPECT_EQ(zkPfwFinalize(m_handle), -10009);
    EXPECT_EQ(call.get(), -10023);
}

TEST_F(Closing, EndsACallThatWaitsForTheServiceToComeBack)
{
    // Nothing but the close ends a pause between two looks for the service.
    ASSERT_EQ(Open({.pause = INFINITE}), 0);
    Ignore(kCodeGetState);
    const ZkCommon::UniqueHandle closed(CreateEventW(nullptr, TRUE, FALSE, nullptr));
    const auto isClosed = [&] { return WaitForSingleObjectEx(closed.Get(), 0, FALSE) == WAIT_OBJECT_0; };
    std::atomic<DWORD> caller = 0;
    std::atomic<int> looksAtClock = 0;
    // A pause that the close does not end lasts until the close is over, and then the time-out has passed.
    ImportPatch pause("Sleep", [&](DWORD ms) {
        if (GetCurrentThreadId() == caller)
            WaitForSingleObjectEx(closed.Get(), ms, FALSE);
        else
            pause.Original<decltype(Sleep)>()(ms);
    });
    ImportPatch clock("GetTickCount64", [&]() -> ULONGLONG {
        const ULONGLONG now = clock.Original<decltype(GetTickCount64)>()();
        if (GetCurrentThreadId() != caller)
            return now;
        ++looksAtClock;
        return isClosed() ? now + PfwIpcTiming().minimumTimeout + 1 : now;
    });
    auto call = Async([&] {
        caller = GetCurrentThreadId();
        return GetState();
    });
    ASSERT_TRUE(Received(kCodeGetState));
    m_service.Crash();
    // The first look is at the start of the wait for the reply, the next one is for the service.
    ASSERT_TRUE(Eventually([&] { return looksAtClock > 1; }));

    zkPfwFinalize(m_handle);
    SetEvent(closed.Get());
    EXPECT_EQ(call.get(), -10023);
}

TEST_F(Closing, EndsASendThatTheServiceDoesNotTake)
{
    ASSERT_EQ(Open(), 0);
    m_service.LastConnection()->StopReading();
    std::atomic<bool> sending = false;
    auto call = Async([&] {
        const DWORD caller = GetCurrentThreadId();
        ImportPatch watch("WaitForMultipleObjects",
                          [&, caller](DWORD count, const HANDLE* handles, BOOL all, DWORD ms) {
                              sending = sending || GetCurrentThreadId() == caller;
                              return RealWait(count, handles, all, ms);
                          });
        PfwCount room = 64 << 20;
        return ServiceCall("Much", m_handle).QueryList(PfwApiCode::StiGetInfo, {1, 8}, nullptr, room);
    });
    ASSERT_TRUE(Eventually([&] { return sending.load(); }));
    EXPECT_EQ(zkPfwFinalize(m_handle), -10023);
    EXPECT_EQ(call.get(), -10023);
}

TEST_F(Closing, TwiceAtOnceClosesOnce)
{
    ASSERT_EQ(Open(), 0);
    Ignore(kCodeClose);
    auto first = Async([&] { return zkPfwFinalize(m_handle); });
    ASSERT_TRUE(Received(kCodeClose));

    EXPECT_EQ(zkPfwFinalize(m_handle), -10013);
    m_service.LastConnection()->Send(ReplyTo(m_service.LastMessage()));
    EXPECT_EQ(first.get(), 0);
    EXPECT_EQ(m_service.Messages(kCodeClose).size(), 1u);
}

TEST_F(Closing, LeavesAReferencedObjectAliveButNotFindable)
{
    ASSERT_EQ(Open(), 0);
    CApiData* held = g_ApiDataContainer.ReferenceApiDataByHandle(m_handle);
    ASSERT_NE(held, nullptr);
    // These reference every open handle, and must keep none.
    for (const auto isEnabled : {zkPfwApfIsEventEnabled, zkPfwIdsIsEventEnabled, zkPfwIpcIsEventEnabled,
                                 zkPfwNicIsEventEnabled, zkPfwLocIsEventEnabled, zkPfwGssIsEventEnabled}) {
        PfwBool enabled = FALSE;
        EXPECT_EQ(isEnabled(&enabled), 0);
    }
    ASSERT_EQ(zkPfwFinalize(m_handle), 0);

    EXPECT_EQ(g_ApiDataContainer.ReferenceApiDataByIpcClient(&held->Data().connection), nullptr);
    EXPECT_EQ(g_ApiDataContainer.EraseApiDataByHandle(m_handle), 0u);
    EXPECT_FALSE(g_ApiDataContainer.PushApiData(nullptr));
    EXPECT_EQ(held->Release(), 0u);
}

// Catches the list of handles in the middle of a change, where the test thread takes or gives back a node
// of the list, and there has another thread look a handle up. Its hooks keep their state in statics, as
// other threads pass through them.
class ListChange {
public:
    // A node of a list of pointers: two links and the pointer.
    static constexpr std::size_t kNodeSize = 3 * sizeof(void*);

    // Whether `lookup` got through while `change` had the list in hand.
    static bool LetsThrough(const std::function<void()>& change, std::function<void()> lookup)
    {
        s_lookup = std::move(lookup);
        s_through = false;
        s_caught = false;
        s_changer = GetCurrentThreadId();
        {
            const ImportPatch allocation("malloc", Allocate);
            const ImportPatch release("free", Release);
            change();
        }
        s_changer = 0;
        if (s_intruder.joinable())
            s_intruder.join();
        EXPECT_TRUE(s_caught) << "the change took or gave back no node";
        EXPECT_TRUE(s_through);
        return s_throughDuringChange;
    }

private:
    static void* Allocate(std::size_t size)
    {
        void* block = s_malloc(size);
        if (GetCurrentThreadId() == s_changer && size == kNodeSize) {
            s_node = block;
            Intrude();
        }
        return block;
    }

    static void Release(void* block)
    {
        if (block && block == s_node && GetCurrentThreadId() == s_changer) {
            s_node = nullptr;
            Intrude();
        }
        s_free(block);
    }

    // Waits until the lookup has run into a lock of this thread or got through, so that it uses no timing.
    static void Intrude()
    {
        s_changer = 0;
        s_caught = true;
        const LockWatch watch(GetCurrentThreadId());
        s_intruder = std::thread([] {
            s_lookup();
            s_through = true;
        });
        EXPECT_TRUE(Eventually([&] { return watch.WasMet() || s_through; }));
        s_throughDuringChange = s_through.load();
    }

    template <typename Function>
    static Function* FromRuntime(const char* name)
    {
        return reinterpret_cast<Function*>(
            reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"msvcrt.dll"), name)));
    }

    static inline const auto s_malloc = FromRuntime<void*(std::size_t)>("malloc");
    static inline const auto s_free = FromRuntime<void(void*)>("free");
    static inline std::atomic<DWORD> s_changer = 0;
    static inline std::atomic<void*> s_node = nullptr;
    static inline std::atomic<bool> s_caught = false;
    static inline std::atomic<bool> s_through = false;
    static inline bool s_throughDuringChange = false;
    static inline std::function<void()> s_lookup;
    static inline std::thread s_intruder;
};

TEST_F(Closing, AndOpeningKeepEveryLookupOutOfTheListWhileTheyChangeIt)
{
    const CAutoApiData created(CApiData::CreateInstance());
    ASSERT_TRUE(created.IsValid());
    void* const handle = created->Handle();
    const std::pair<const char*, std::function<void()>> lookups[] = {
        {"by handle", [&] { CAutoApiData(g_ApiDataContainer.ReferenceApiDataByHandle(handle)); }},
        {"by connection",
         [&] { CAutoApiData(g_ApiDataContainer.ReferenceApiDataByIpcClient(&created->connection)); }},
        {"all",
         [] {
             std::vector<CApiData*> all;
             g_ApiDataContainer.ReferenceAllApiData(all);
             ReleaseApiDataList(all);
         }},
    };
    for (const auto& [name, lookup] : lookups) {
        EXPECT_FALSE(ListChange::LetsThrough([&] { g_ApiDataContainer.PushApiData(created.Get()); }, lookup))
            << "an open and a lookup " << name;
        EXPECT_FALSE(
            ListChange::LetsThrough([&] { g_ApiDataContainer.EraseApiDataByHandle(handle); }, lookup))
            << "a close and a lookup " << name;
    }
}

TEST_F(Closing, AnEventNeverReachesANewHandleAtTheOldOnesAddress)
{
    std::atomic<int> delivered = 0;
    const auto count = [](std::uint64_t, void* counter) { ++*static_cast<std::atomic<int>*>(counter); };
    ASSERT_EQ(Open(), 0);

    // The event's thread is held back, and its event readdressed as a reuse of the memory would.
    std::promise<std::pair<std::uintptr_t, PfwEventBlock*>> heldBack;
    auto started = heldBack.get_future();
    {
        ImportPatch patch("_beginthreadex", [&](void* security, unsigned stack,
                                                _beginthreadex_proc_type procedure, void* block, unsigned,
                                                unsigned*) {
            unsigned id = 0;
            const auto thread = patch.Original<decltype(_beginthreadex)>()(security, stack, procedure, block,
                                                                           CREATE_SUSPENDED, &id);
            heldBack.set_value({id, static_cast<PfwEventBlock*>(block)});
            return thread;
        });
        m_service.LastConnection()->SendEvent(EventBody(0x400));
        started.wait();
    }
    const auto [threadId, block] = started.get();
    ASSERT_EQ(zkPfwFinalize(m_handle), 0);
    ASSERT_EQ(Open(), 0);
    ASSERT_EQ(zkPfwIpcEnableEvent(m_handle, count, &delivered), 0);
    block->client = &CAutoApiData(g_ApiDataContainer.ReferenceApiDataByHandle(m_handle))->connection;

    ResumeThread(ZkCommon::UniqueHandle(OpenThread(THREAD_SUSPEND_RESUME, FALSE, threadId)).Get());
    ASSERT_TRUE(Logged("Exit EventSendThread"));
    EXPECT_EQ(delivered, 0);
}

class ConnectionBase : public ConnectionFixture {
protected:
    static bool ThreadsComeTo(std::size_t count)
    {
        return Eventually([=] { return CountThreads() == count; });
    }

    const std::size_t m_threads = CountThreads();
    CPfwIpc m_ipc;
};

TEST_F(ConnectionBase, KeepsOneThreadFromTheServicesReadinessToTheEnd)
{
    m_ipc.Finalize();
    m_service.PublishReady(false);
    EXPECT_EQ(m_ipc.Initialize(kHurried), -10008);

    m_service.PublishReady();
    ASSERT_EQ(m_ipc.Initialize(), 0);
    EXPECT_EQ(CountThreads(), m_threads + 1);
    m_ipc.Finalize();
    m_ipc.Finalize();
    EXPECT_TRUE(ThreadsComeTo(m_threads));
}

TEST_F(ConnectionBase, ItsThreadEndsOnAFailedWait)
{
    ImportPatch fail("WaitForSingleObject", [](HANDLE, DWORD) -> DWORD { return WAIT_FAILED; });
    ASSERT_EQ(m_ipc.Initialize(), 0);
    EXPECT_TRUE(ThreadsComeTo(m_threads));
}

TEST_F(ConnectionBase, ReportsAnEventOrAThreadThatCannotBeMade)
{
    ImportPatch noThread("_beginthreadex",
                         [](void*, unsigned, void*, void*, unsigned, unsigned*) { return std::uintptr_t{}; });
    EXPECT_EQ(m_ipc.Initialize(), -10001);
    ImportPatch noEvent("CreateEventW", [](void*, BOOL, BOOL, LPCWSTR) { return HANDLE{}; });
    EXPECT_EQ(m_ipc.Initialize(), -10001);
    EXPECT_EQ(m_log.Messages(),
              (std::vector<std::string>{"Can't create thread", "Can't create event - Quit event"}));
}

} // namespace
