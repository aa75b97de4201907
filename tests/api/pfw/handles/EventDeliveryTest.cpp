#include "api/pfw/EventFixture.h"
#include "support/LogCapture.h"

#include <map>
#include <set>

using StandIn::Bytes;

namespace {

constexpr uint32_t kAsk = 0x20000;
constexpr uint32_t kNotify = 0x40000000;

using EventDelivery = EventFixture;

TEST_F(EventDelivery, EachTypeReachesItsOwnCallbackAndNoOther)
{
    std::map<uint32_t, Calls> calls;
    std::map<uint32_t, Bytes> expected;
    for (const uint32_t type :
         {0x1u, 0x2u, 0x4u, 0x8u, 0x10u, 0x20u, 0x40u, 0x80u, 0x1000u, 0x2000u, 0x80000000u}) {
        ASSERT_EQ(zkPfwFwSetEvent(m_handle, type, OnFw, &calls[type]), PFW_OK);
        expected[type] = Bytes::Of(type) + NoisyEvent(type);
    }
    ASSERT_EQ(zkPfwIdsEnableEvent(m_handle, OnIds, &calls[0x200]), PFW_OK);
    ASSERT_EQ(zkPfwIpcEnableEvent(m_handle, OnSubject, &calls[0x400]), PFW_OK);
    ASSERT_EQ(zkPfwNicEnableEvent(m_handle, OnSubject, &calls[0x800]), PFW_OK);
    ASSERT_EQ(zkPfwGssEnableEvent(m_handle, OnGss, &calls[0x4000]), PFW_OK);
    ASSERT_EQ(zkPfwLocEnableEvent(m_handle, OnLoc, &calls[0x40000]), PFW_OK);
    const Bytes ids = NoisyEvent(0x200), gss = NoisyEvent(0x4000), loc = NoisyEvent(0x40000);
    expected[0x200] = ids.Slice(2, 8) + ids.Slice(14, 2) + ids.Slice(18, 39);
    expected[0x400] = NoisyEvent(0x400).Slice(2, 8);
    expected[0x800] = NoisyEvent(0x800).Slice(2, 8);
    expected[0x4000] = gss.Slice(2, 8) + gss.Slice(581, 8) + gss.Slice(18, 39);
    expected[0x40000] = loc.Slice(2, 8) + loc.Slice(731, 189);

    for (const auto& [type, arguments] : expected)
        EXPECT_EQ(m_service.PushEvent(NoisyEvent(type)), 1u) << type;
    // No family, several types at once, or no callback.
    for (const uint32_t type : {0x0u, 0x100u, 0x3u, 0x600u, 0x40001u, 0xFFFFFFFFu, kAsk, kNotify})
        Send(NoisyEvent(type));
    Settle();

    for (const auto& [type, arguments] : expected) {
        ASSERT_FALSE(calls[type].IsEmpty()) << type;
        EXPECT_EQ(calls[type].Take(), arguments) << type;
        EXPECT_TRUE(calls[type].IsEmpty()) << type;
    }
    EXPECT_TRUE(Answers().empty());
}

TEST_F(EventDelivery, AnEventGoesOnlyToTheHandleOfItsConnection)
{
    void* second = nullptr;
    Calls secondCalls;
    ASSERT_EQ(zkPfwInitialize(&second), PFW_OK);
    ASSERT_EQ(zkPfwIpcEnableEvent(m_handle, OnSubject, &m_calls), PFW_OK);
    ASSERT_EQ(zkPfwIpcEnableEvent(second, OnSubject, &secondCalls), PFW_OK);

    m_service.ConnectionAt(0)->SendEvent(NoisyEvent(0x400).U64(2, 100));
    m_service.ConnectionAt(1)->SendEvent(NoisyEvent(0x400).U64(2, 101));

    EXPECT_EQ(m_calls.Take(), Bytes(8).U64(0, 100));
    EXPECT_EQ(secondCalls.Take(), Bytes(8).U64(0, 101));
    EXPECT_EQ(zkPfwFinalize(second), PFW_OK);
}

TEST_F(EventDelivery, TheAskRecordIsTakenFromTheEventAndItsFlags)
{
    ASSERT_EQ(zkPfwApfEnableEvent(m_handle, OnApf, &m_calls), PFW_OK);
    const struct {
        uint32_t type;
        uint16_t kind, flags;
        uint32_t isOne, highBit;
        bool hasExtra;
    } cases[] = {
        {kAsk, 0, 0x4001, 1, 0, true},     {kAsk, 0, 0x8002, 0, 0x8000, false},
        {kAsk, 0, 0x2001, 0, 0, false},    {kNotify, 1, 0xC001, 1, 0x8000, true},
        {kNotify, 1, 0x0000, 0, 0, false},
    };
    for (const auto& row : cases) {
        // The noise fills the path field, so the path has all 260 units and no terminator.
        const Bytes event = NoisyEvent(row.type).U16(14, row.flags).U8(57, 0xC8);
        Send(event);

        const Bytes record = Bytes(609)
                                 .Put(0, event.Slice(2, 8))
                                 .Put(8, event.Slice(581, 4))
                                 .Put(12, event.Slice(585, 4))
                                 .U16(16, 0xC8)
                                 .U32(18, row.isOne)
                                 .U32(22, row.highBit)
                                 .Put(26, event.Slice(59, 520))
                                 .Put(548, event.Slice(18, 39))
                                 .Put(587, event.Slice(698, 2))
                                 .Put(589, event.Slice(700, 2))
                                 .U16(591, row.hasExtra ? event.U16At(706) : 0)
                                 .Put(593, event.Slice(710, 16));
        EXPECT_EQ(m_calls.Take(), Bytes::Of(row.kind) + record) << row.flags;
    }
}

TEST_F(EventDelivery, ThePathEndsAtItsTerminatorOrAfter260Units)
{
    ASSERT_EQ(zkPfwApfEnableEvent(m_handle, OnApf, &m_calls), PFW_OK);
    wchar_t accented[2] = {};
    ASSERT_EQ(MultiByteToWideChar(CP_ACP, 0, "\xE9", 1, accented, 1), 1);
    const auto narrow = [](const std::string& path) {
        return NoisyEvent(kNotify).U8(58, 0).Text(59, (path + '\0').substr(0, 520));
    };
    const std::pair<Bytes, std::wstring> cases[] = {
        {narrow(""), L""},
        {narrow("C:\\caf\xE9 %s%n.exe"), L"C:\\caf" + std::wstring(accented) + L" %s%n.exe"},
        {narrow(std::string(260, 'a')), std::wstring(260, L'a')},
        {narrow(std::string(261, 'b')), std::wstring(260, L'b')},
        {narrow(std::string(520, 'c')), std::wstring(260, L'c')},
        {NoisyEvent(kNotify).U8(58, 2).Text(59, L"C:\\\u65E5.exe").U16(59 + 16, 0), L"C:\\\u65E5.exe"},
    };
    for (const auto& [event, path] : cases) {
        Send(event);

        const Bytes record = m_calls.Take().value().Slice(2);
        EXPECT_EQ(record.Slice(26, 2 * path.size() + 2), Bytes(2 * path.size() + 2).Text(0, path));
        EXPECT_EQ(record.Slice(546, 41), Bytes(2) + event.Slice(18, 39));
    }
}

TEST_F(EventDelivery, OnlyAnAskEventIsAnsweredAndOnlyOnce)
{
    ASSERT_EQ(zkPfwApfEnableEvent(m_handle, OnApf, &m_calls), PFW_OK);
    const Bytes event = NoisyEvent(kAsk);
    Send(NoisyEvent(kAsk | kNotify));
    Settle();
    EXPECT_TRUE(m_calls.IsEmpty());
    Send(NoisyEvent(kNotify));
    Send(event);
    Settle();

    const std::vector<Bytes> answers = Answers();
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0], Bytes(116)
                              .Text(0, "ZPCL")
                              .U64(8, m_service.LastConnection()->ClientId())
                              .U16(16, 2)
                              .U32(24, 17)
                              .U32(32, 116)
                              .Put(40, answers[0].Slice(40, 44))
                              .Put(88, event.Slice(585, 4))
                              .Put(92, event.Slice(581, 4))
                              .U32(96, kDecision)
                              .Put(100, event.Slice(710, 16)));
}

TEST_F(EventDelivery, TheLogShowsWhatWasAskedAndDecided)
{
    ASSERT_EQ(zkPfwApfEnableEvent(m_handle, OnApf, &m_calls), PFW_OK);
    const LogCapture log;
    Send(StandIn::EventBody(kAsk).U8(57, 2).Text(59, "C:\\%s%n.exe").U16(698, 3).U16(700, 4));
    Settle();

    EXPECT_TRUE(log.Has(kTraceTag, "Event type : 00020000"));
    EXPECT_TRUE(log.Has(kNoticeTag, "ASK event: path=C:\\%s%n.exe, dir=2, RuleSetIndex=3, RuleIndex=4"));
    EXPECT_TRUE(
        log.Has(kTraceTag, "AppFilter callback (" + std::to_string(static_cast<int>(kDecision)) + ")"));
}

TEST_F(EventDelivery, ManyAskEventsAmongCallsEachGetTheirOwnAnswer)
{
    constexpr uint32_t kEvents = 100;
    const auto decide = [](PfwWord, const PfwApfAskInfo* info, void*) -> PfwDword { return ~info->FirstId; };
    ASSERT_EQ(zkPfwApfEnableEvent(m_handle, decide, nullptr), PFW_OK);

    for (uint32_t id = 0; id < kEvents; ++id) {
        Send(NoisyEvent(kAsk).U32(581, id));
        ASSERT_EQ(zkPfwIdsSetState(m_handle, id), PFW_OK);
    }
    Settle();

    std::set<uint32_t> answered;
    for (const Bytes& answer : Answers()) {
        EXPECT_EQ(answer.U32At(96), ~answer.U32At(92));
        EXPECT_TRUE(answered.insert(answer.U32At(92)).second);
    }
    EXPECT_EQ(answered.size(), kEvents);
}

// Runs a piece of the test as the callback of ask events.
class AskCallback : public EventFixture {
protected:
    void Subscribe(std::function<PfwDword(const PfwApfAskInfo&)> body)
    {
        m_body = std::move(body);
        const auto call = [](PfwWord, const PfwApfAskInfo* info, void* self) {
            return static_cast<AskCallback*>(self)->m_body(*info);
        };
        ASSERT_EQ(zkPfwApfEnableEvent(m_handle, call, this), PFW_OK);
    }

    std::function<PfwDword(const PfwApfAskInfo&)> m_body;
    Inbox<PfwStatus> m_results;
};

TEST_F(AskCallback, MayCallAndUnsubscribeItsOwnHandle)
{
    ASSERT_EQ(zkPfwIdsSetState(m_handle, 77), PFW_OK);
    Subscribe([this](const PfwApfAskInfo&) {
        PfwDword state = 0;
        EXPECT_EQ(zkPfwIdsGetState(m_handle, &state), PFW_OK);
        EXPECT_EQ(zkPfwApfEnableEvent(m_handle, nullptr, nullptr), PFW_OK);
        return state;
    });
    Send(NoisyEvent(kAsk));
    Settle();

    ASSERT_EQ(Answers().size(), 1u);
    EXPECT_EQ(Answers()[0].U32At(96), 77u);
}

TEST_F(AskCallback, MayCloseItsOwnHandle)
{
    Subscribe([this](const PfwApfAskInfo& info) {
        const PfwStatus closed = zkPfwFinalize(m_handle);
        EXPECT_EQ(info.FirstId, 5u);
        m_results.Put(closed);
        return kDecision;
    });
    Send(NoisyEvent(kAsk).U32(581, 5));

    EXPECT_EQ(m_results.Take(), PFW_OK);
    // The handle's two threads end, and the service's thread for its connection.
    EXPECT_TRUE(Eventually([this] { return CountThreads() <= m_idleThreads - 3; }));
    EXPECT_EQ(zkPfwIdsSetState(m_handle, 1), PFW_ERR_INVALID_HANDLE);
    EXPECT_EQ(CodeOf(m_service.LastMessage()), 1u);
    EXPECT_EQ(m_service.AcceptedCount(), 1u);
}

TEST_F(AskCallback, ThatThrowsGivesNoAnswerAndHarmsNothing)
{
    Subscribe([](const PfwApfAskInfo& info) -> PfwDword {
        if (info.FirstId == 1)
            throw std::runtime_error("from the callback");
        if (info.FirstId == 2)
            throw 2;
        return kDecision;
    });
    for (const uint32_t id : {1, 2, 3}) {
        Send(NoisyEvent(kAsk).U32(581, id));
        Settle();
    }

    ASSERT_EQ(Answers().size(), 1u);
    EXPECT_EQ(Answers()[0].U32At(92), 3u);
}

TEST_F(AskCallback, ThatWaitsHoldsUpNeitherCallsNorOtherEvents)
{
    Inbox<PfwDword> decisions;
    Subscribe([&](const PfwApfAskInfo& info) {
        m_results.Put(PFW_OK);
        return info.FirstId == 1 ? decisions.Take().value_or(0) : kDecision;
    });
    Send(NoisyEvent(kAsk).U32(581, 1));
    ASSERT_TRUE(m_results.Take());

    EXPECT_EQ(zkPfwIdsSetState(m_handle, 1), PFW_OK);
    Send(NoisyEvent(kAsk).U32(581, 2));
    EXPECT_TRUE(Eventually([this] { return !Answers().empty(); }));
    decisions.Put(9);
    Settle();

    ASSERT_EQ(Answers().size(), 2u);
    EXPECT_EQ(Answers()[1].U32At(96), 9u);
}

} // namespace
