#include "api/pfw/EventFixture.h"
#include "support/LogCapture.h"

using StandIn::Bytes;

namespace {

struct Family {
    uint32_t mask;
    PfwStatus (*subscribe)(void* handle, bool on, Calls& calls);
    PfwStatus (*isEnabled)(PfwBool*);
    std::string subscribeInLog, isEnabledInLog, file;
};

template <auto Export, auto Callback>
PfwStatus Subscribe(void* handle, bool on, Calls& calls)
{
    return Export(handle, on ? Callback : nullptr, &calls);
}

const Family kFamilies[] = {
    {0x40020000, Subscribe<zkPfwApfEnableEvent, OnApf>, zkPfwApfIsEventEnabled, "zkPfwApfEnableEvent",
     "zkPfwApfIsEventEnabled", "ZkPfwApiApf.cpp"},
    {0x200, Subscribe<zkPfwIdsEnableEvent, OnIds>, zkPfwIdsIsEventEnabled, "zkPfwIdsEnable",
     "zkPfwIdsIsEnabled", "ZkPfwApiEvt.cpp"},
    {0x400, Subscribe<zkPfwIpcEnableEvent, OnSubject>, zkPfwIpcIsEventEnabled, "zkPfwIpcEnable",
     "zkPfwIpcIsEnabled", "ZkPfwApiEvt.cpp"},
    {0x800, Subscribe<zkPfwNicEnableEvent, OnSubject>, zkPfwNicIsEventEnabled, "zkPfwNicEnable",
     "zkPfwNicIsEnabled", "ZkPfwApiEvt.cpp"},
    {0x40000, Subscribe<zkPfwLocEnableEvent, OnLoc>, zkPfwLocIsEventEnabled, "zkPfwLocEnable",
     "zkPfwLocIsEnabled", "ZkPfwApiEvt.cpp"},
    {0x4000, Subscribe<zkPfwGssEnableEvent, OnGss>, zkPfwGssIsEventEnabled, "zkPfwGssEnableEvent",
     "zkPfwGssIsEnabled", "ZkPfwApiGss.cpp"},
};

// The masks of the families that say they are enabled.
uint32_t EnabledFamilies()
{
    uint32_t masks = 0;
    for (const Family& family : kFamilies) {
        PfwBool enabled = -1;
        EXPECT_EQ(family.isEnabled(&enabled), PFW_OK);
        EXPECT_TRUE(enabled == TRUE || enabled == FALSE);
        masks |= enabled ? family.mask : 0;
    }
    return masks;
}

class Subscription : public EventFixture {
protected:
    // Sends one event of each firewall type and gives the types that reached `calls`.
    uint32_t FirewallTypesReaching(Calls& calls)
    {
        for (uint32_t type = 1; type != 0; type <<= 1)
            Send(NoisyEvent(type));
        Settle();
        return TakeTypes(calls);
    }

    static uint32_t TakeTypes(Calls& calls)
    {
        uint32_t types = 0;
        while (!calls.IsEmpty())
            types |= calls.Take()->U32At(0);
        return types;
    }
};

TEST_F(Subscription, SendsItsFamilysMaskAndShowsInThatFamilyOnly)
{
    for (const Family& family : kFamilies) {
        for (const bool on : {true, false}) {
            EXPECT_EQ(family.subscribe(m_handle, on, m_calls), PFW_OK);
            EXPECT_EQ(LastRequest(), Request(13, 96).U32(88, family.mask).U8(92, on));
            EXPECT_EQ(EnabledFamilies(), on ? family.mask : 0);
        }
    }
    EXPECT_EQ(m_service.Record().size(), 2 * std::size(kFamilies));
}

TEST_F(Subscription, IsLoggedUnderItsFamilysNamesAndFile)
{
    const LogCapture log;
    m_service.AnswerWith(13, -5);
    for (const Family& family : kFamilies) {
        PfwBool enabled = FALSE;
        family.subscribe(m_handle, true, m_calls);
        family.isEnabled(&enabled);
        for (const std::string& line :
             {"Enter " + family.subscribeInLog, "Exit " + family.subscribeInLog + " (-5)",
              "Enter " + family.isEnabledInLog, "Exit " + family.isEnabledInLog + " (1)"})
            EXPECT_TRUE(log.Has(kTraceTag, line, family.file));
    }
}

TEST_F(Subscription, AFirewallMaskGoesOutWholeButChangesOnlyItsOwnFirewallCallbacks)
{
    ASSERT_EQ(zkPfwFwSetEvent(m_handle, 0xFFFFFFFF, OnFw, &m_calls), PFW_OK);
    EXPECT_EQ(LastRequest(), Request(13, 96).U32(88, 0xFFFFFFFF).U8(92, 1));
    EXPECT_EQ(EnabledFamilies(), 0u);
    EXPECT_EQ(FirewallTypesReaching(m_calls), 0x800030FFu);

    Calls others;
    ASSERT_EQ(zkPfwFwSetEvent(m_handle, 0x203, OnFw, &others), PFW_OK);
    ASSERT_EQ(zkPfwFwSetEvent(m_handle, 0x80001000, nullptr, &others), PFW_OK);
    EXPECT_EQ(LastRequest(), Request(13, 96).U32(88, 0x80001000));
    EXPECT_EQ(FirewallTypesReaching(m_calls), 0x20FCu);
    EXPECT_EQ(TakeTypes(others), 0x3u);
}

TEST_F(Subscription, IsStoredBeforeItIsSentAndKeptWhenRefused)
{
    m_service.Intercept(13, [&](const StandIn::ConnectionPtr& connection, const Bytes& request) {
        connection->SendEvent(NoisyEvent(0x800));
        EXPECT_TRUE(m_calls.Take());
        connection->Send(StandIn::ReplyTo(request, -5));
    });

    EXPECT_EQ(zkPfwNicEnableEvent(m_handle, OnSubject, &m_calls), -5);
    EXPECT_EQ(EnabledFamilies(), 0x800u);
}

TEST_F(Subscription, ThatFailsAtTheGateChangesNothing)
{
    ASSERT_EQ(zkPfwIdsEnableEvent(m_handle, OnIds, &m_calls), PFW_OK);
    EXPECT_EQ(zkPfwFwSetEvent(nullptr, 1, OnFw, &m_calls), PFW_ERR_INVALID_HANDLE);
    for (const Family& family : kFamilies)
        EXPECT_EQ(family.subscribe(&m_calls, true, m_calls), PFW_ERR_INVALID_HANDLE);

    m_service.Stop();
    for (const Family& family : kFamilies)
        EXPECT_EQ(family.subscribe(m_handle, family.mask != 0x200, m_calls), PFW_ERR_NOT_RUNNING);
    EXPECT_EQ(EnabledFamilies(), 0x200u);
}

TEST_F(Subscription, OnAnyOpenHandleCountsAsEnabled)
{
    void* second = nullptr;
    ASSERT_EQ(zkPfwInitialize(&second), PFW_OK);
    ASSERT_EQ(zkPfwLocEnableEvent(m_handle, OnLoc, &m_calls), PFW_OK);
    ASSERT_EQ(zkPfwIdsEnableEvent(second, OnIds, &m_calls), PFW_OK);
    EXPECT_EQ(EnabledFamilies(), 0x40200u);

    ASSERT_EQ(zkPfwFinalize(second), PFW_OK);
    EXPECT_EQ(EnabledFamilies(), 0x40000u);
    ASSERT_EQ(zkPfwFinalize(m_handle), PFW_OK);
    EXPECT_EQ(EnabledFamilies(), 0u);
}

using EventState = OpenHandleFixture;

TEST_F(EventState, TheIdsStateGoesToTheServiceAndBack)
{
    EXPECT_EQ(zkPfwIdsSetState(m_handle, 0x81020304), PFW_OK);
    EXPECT_EQ(LastRequest(), Request(38, 92).U32(88, 0x81020304));

    PfwDword state = 5;
    EXPECT_EQ(zkPfwIdsGetState(m_handle, &state), PFW_OK);
    EXPECT_EQ(LastRequest(), Request(39, 92));
    EXPECT_EQ(state, 0x81020304);
}

TEST_F(EventState, TheLastLocationIsCopiedFromAnyWholeReplyAndFromNoShortOne)
{
    const struct {
        int32_t result;
        size_t size;
        PfwStatus expected;
    } cases[] = {{0, 189, PFW_OK}, {0, 400, PFW_OK}, {-5, 189, -5}, {0, 188, PFW_ERR_FAILED}, {-5, 0, -5}};
    for (const auto& row : cases) {
        m_service.AnswerWith(40, row.result, Bytes::Pattern(row.size));
        Bytes location(200, 0xEE);
        Bytes expected = location;
        if (row.size >= 189)
            expected.Put(0, Bytes::Pattern(189));

        EXPECT_EQ(zkPfwLocGetLastInfo(m_handle, reinterpret_cast<PfwLocInfo*>(location.Data())),
                  row.expected);
        EXPECT_EQ(LastRequest(), Request(40, 277));
        EXPECT_EQ(location, expected) << row.size;
    }
}

TEST_F(EventState, AMissingOutputIsRefusedAfterTheGateAndNothingIsSent)
{
    for (const Family& family : kFamilies)
        EXPECT_EQ(family.isEnabled(nullptr), PFW_ERR_INVALID_PARAMETER);
    EXPECT_EQ(zkPfwIdsGetState(m_handle, nullptr), PFW_ERR_INVALID_PARAMETER);
    EXPECT_EQ(zkPfwLocGetLastInfo(m_handle, nullptr), PFW_ERR_INVALID_PARAMETER);
    EXPECT_EQ(zkPfwIdsGetState(nullptr, nullptr), PFW_ERR_INVALID_HANDLE);
    EXPECT_EQ(zkPfwLocGetLastInfo(nullptr, nullptr), PFW_ERR_INVALID_HANDLE);
    EXPECT_TRUE(m_service.Record().empty());
}

} // namespace
