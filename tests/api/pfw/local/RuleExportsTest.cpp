#include "LocalFixture.h"
#include "RuleRecords.h"

#include "support/OpenHandleFixture.h"

namespace {

using StandIn::Bytes;
using StandIn::kHeaderSize;

constexpr uint32_t kCodeUpdateHash = 20;
constexpr uint32_t kCodeGetRuleSet = 27;
constexpr uint32_t kCodeAdd = 28;
constexpr uint32_t kCodeTeredoIsEnable = 65;
constexpr size_t kSetHeaderSize = 136;

Bytes SetOf(int32_t count, const Bytes& rules = {})
{
    return Bytes::Pattern(kSetHeaderSize).I32(132, count) + rules;
}

PfwRuleSet* AsSet(Bytes& set)
{
    return reinterpret_cast<PfwRuleSet*>(set.Data());
}

class RuleExports : public OpenHandleFixture {
protected:
    RuleExports()
    {
        m_key.SetString(L"InstallPath", m_suite.Path());
        m_suite.Install("ZkHash.dll");
    }

    // The call ended early: its last line is this error.
    void ExpectRefusal(PfwStatus status, PfwStatus expected, const std::string& message)
    {
        EXPECT_EQ(status, expected) << message;
        EXPECT_EQ(m_log.Lines().back(), (LogEntry{kErrorTag, message, "ZkPfwApiRul.cpp"}));
    }

    Bytes LastRule(size_t at) const { return LastRequest().Slice(at, kRuleSize); }
    Bytes TeredoRule() const { return RuleFor(m_program, kTeredo).U32(518, 8); }
    void SwitchTeredo(bool on) { m_service.AnswerWith(kCodeTeredoIsEnable, 0, Bytes(8).U32(0, on)); }

    SuiteFolder m_suite;
    const std::wstring m_program = m_suite.Write("program.exe", kProgramHash);
    const Bytes m_unhashed = RuleFor(m_program);
    const Bytes m_unhashable = RuleFor(L"C:\\missing.exe");
    LogCapture m_log;
};

TEST_F(RuleExports, ArgumentsAreCheckedInOrderAndNothingIsSent)
{
    for (const auto atIndex : {zkPfwRulAdd, zkPfwRulEdit, zkPfwRulGet}) {
        ExpectRefusal(atIndex(nullptr, 0, 0, nullptr), -10013, "PreCheck error (-10013)");
        ExpectRefusal(atIndex(m_handle, 0, 0, nullptr), -10015, "Invalid RuleSet index (0)");
        ExpectRefusal(atIndex(m_handle, 65281, 0, nullptr), -10015, "Invalid RuleSet index (65281)");
        ExpectRefusal(atIndex(m_handle, 65280, 0, nullptr), -10016, "Invalid Rule index (0)");
        ExpectRefusal(atIndex(m_handle, 1, -1, nullptr), -10012, "pRule == NULL");
    }
    for (const auto atEnd : {zkPfwRulAddToTop, zkPfwRulAddToBottom}) {
        ExpectRefusal(atEnd(m_handle, 65281, nullptr), -10015, "Invalid RuleSet index (65281)");
        ExpectRefusal(atEnd(m_handle, 1, nullptr), -10012, "pRule == NULL");
    }
    ExpectRefusal(zkPfwRulDelete(m_handle, 0, 1, 0), -10015, "Invalid RuleSet index (0)");
    ExpectRefusal(zkPfwRulAddRuleSet(m_handle, nullptr), -10012, "pRuleSet == NULL");
    ExpectRefusal(zkPfwRulEditRuleSet(m_handle, 1, nullptr), -10012, "pRuleSet == NULL");
    ExpectRefusal(zkPfwRulGetRuleSet(m_handle, 1, nullptr, nullptr), -10012, "pSize == NULL");
    ExpectRefusal(zkPfwRulGetRuleSetIndex(m_handle, nullptr, nullptr), -10012, "pSize == NULL");
    ExpectRefusal(zkPfwRulGetActiveRuleSet(m_handle, nullptr, nullptr), -10012, "pSize == NULL");
    ExpectRefusal(zkPfwRulActivateRuleSet(m_handle, nullptr, 1), -10012, "indexes == NULL");
    ExpectRefusal(zkPfwRulUpdateHashValue(m_handle, L"a.exe", nullptr), -10012, "hash == NULL");
    EXPECT_EQ(m_service.Messages().size(), 0u);
}

TEST_F(RuleExports, OnlyAddToBottomChecksAndHashesItsRuleBeforeTheGate)
{
    m_service.Stop();
    Bytes rule = m_unhashed;
    EXPECT_EQ(zkPfwRulAddToTop(m_handle, 0, AsRule(rule)), PFW_ERR_NOT_RUNNING);
    EXPECT_EQ(zkPfwRulActivateRuleSet(m_handle, nullptr, 1), PFW_ERR_NOT_RUNNING);
    EXPECT_EQ(zkPfwRulUpdateHashValue(m_handle, nullptr, nullptr), PFW_ERR_NOT_RUNNING);

    EXPECT_EQ(zkPfwRulAddToBottom(m_handle, 0, AsRule(rule)), PFW_ERR_INVALID_RULESET_INDEX);
    EXPECT_EQ(zkPfwRulAddToBottom(m_handle, 1, AsRule(rule)), PFW_ERR_NOT_RUNNING);
    EXPECT_EQ(rule, Hashed(m_unhashed));
}

TEST_F(RuleExports, SomeIndexesAreLeftForTheServiceToJudge)
{
    Bytes set = SetOf(0);
    PfwCount size = 0;
    zkPfwRulDeleteRuleSet(m_handle, 0);
    zkPfwRulEditRuleSet(m_handle, 0, AsSet(set));
    zkPfwRulGetRuleSet(m_handle, 0xFFFF, nullptr, &size);
    zkPfwRulDelete(m_handle, 1, 0, 0);
    EXPECT_EQ(m_service.Messages().size(), 4u);
}

TEST_F(RuleExports, ACountWhoseRequestWouldNotFitIsRefusedBeforeAnyRuleIsRead)
{
    // 754,828 rules and 1,073,741,773 indexes are the fewest that reach 2^31 bytes.
    for (const int32_t count : {-1, INT32_MIN, 754'828, INT32_MAX}) {
        Bytes set = SetOf(count, m_unhashed);
        EXPECT_EQ(zkPfwRulAddRuleSet(m_handle, AsSet(set)), PFW_ERR_INVALID_PARAMETER) << count;
        EXPECT_EQ(zkPfwRulEditRuleSet(m_handle, 1, AsSet(set)), PFW_ERR_INVALID_PARAMETER) << count;
        auto size = static_cast<PfwCount>(count);
        EXPECT_EQ(zkPfwRulGetRuleSet(m_handle, 1, nullptr, &size), PFW_ERR_INVALID_PARAMETER) << count;
    }
    PfwWord index = 1;
    for (PfwCount count : {1'073'741'773ull, 0x1'0000'0001ull, 0x8000'0000'0000'0001ull}) {
        EXPECT_EQ(zkPfwRulActivateRuleSet(m_handle, &index, count), PFW_ERR_INVALID_PARAMETER) << count;
        EXPECT_EQ(zkPfwRulGetRuleSetIndex(m_handle, &index, &count), PFW_ERR_INVALID_PARAMETER) << count;
    }
    EXPECT_EQ(m_service.Messages().size(), 0u);
    EXPECT_EQ(m_suite.TakeJournal(), Lines{});
}

TEST_F(RuleExports, AnOutgoingRuleTravelsWithItsHashOrNotAtAll)
{
    const std::pair<std::function<PfwStatus(PfwRule*)>, size_t> senders[] = {
        {[&](PfwRule* rule) { return zkPfwRulAdd(m_handle, 1, 1, rule); }, 92},
        {[&](PfwRule* rule) { return zkPfwRulEdit(m_handle, 1, 1, rule); }, 92},
        {[&](PfwRule* rule) { return zkPfwRulAddToTop(m_handle, 1, rule); }, 90},
        {[&](PfwRule* rule) { return zkPfwRulAddToBottom(m_handle, 1, rule); }, 90},
    };
    for (const auto& [send, ruleAt] : senders) {
        m_service.ClearRecord();
        Bytes rule = m_unhashable;
        ExpectRefusal(send(AsRule(rule)), PFW_ERR_HASH_RECALC, "Hash re-calculation is fail. (2)");
        EXPECT_EQ(m_service.Messages().size(), 0u);

        rule = m_unhashed;
        EXPECT_EQ(send(AsRule(rule)), PFW_OK);
        EXPECT_EQ(rule, Hashed(m_unhashed));
        EXPECT_EQ(LastRule(ruleAt), rule);
    }
}

TEST_F(RuleExports, ANewSetIsHashedRuleByRuleUpToTheFirstFailure)
{
    Bytes set = SetOf(3, m_unhashed + m_unhashable + m_unhashed);
    EXPECT_EQ(zkPfwRulAddRuleSet(m_handle, AsSet(set)), PFW_ERR_HASH_RECALC);
    EXPECT_EQ(set, SetOf(3, Hashed(m_unhashed) + m_unhashable + m_unhashed));
    EXPECT_EQ(m_service.Messages().size(), 0u);

    set = SetOf(2, m_unhashed + TeredoRule());
    EXPECT_EQ(zkPfwRulAddRuleSet(m_handle, AsSet(set)), PFW_OK);
    EXPECT_EQ(LastRequest().Slice(kHeaderSize), SetOf(2, Hashed(m_unhashed) + Hashed(TeredoRule(), kTeredo)));
}

TEST_F(RuleExports, EditingASetAndReadingARuleComputeNoHash)
{
    Bytes set = SetOf(1, m_unhashed);
    Bytes rule = m_unhashed;
    zkPfwRulEditRuleSet(m_handle, 1, AsSet(set));
    EXPECT_EQ(LastRule(90 + kSetHeaderSize), m_unhashed);
    zkPfwRulGet(m_handle, 1, 1, AsRule(rule));
    EXPECT_EQ(LastRule(92), m_unhashed);
}

TEST_F(RuleExports, AddRefusesWhatATeredoRuleCannotHave)
{
    SwitchTeredo(true);
    Bytes rule =
        TeredoRule().U32(140, 2).U32(518, 4).U32(148, 2).U32(152, 6).U32(156, 3).U32(200, 6).U32(204, 3);
    const struct {
        const char* message;
        size_t mendAt;
        uint32_t mended;
    } faults[] = {
        {"Invalid IP Type for teredo rule.", 140, 1},
        {"Invalid action for teredo rule.", 518, 0},
        {"Invalid action for teredo rule.", 518, 3},
        {"Invalid action for teredo rule.", 518, 8},
        {"Invalid direction for teredo rule.", 148, 1},
        {"Teredo rule do not support LocalNetwork sysMacro in SrcIP.", 156, 2},
        {"Teredo rule do not support LocalNetwork sysMacro in DstIp.", 200, 5},
    };
    for (const auto& fault : faults) {
        ExpectRefusal(zkPfwRulAdd(m_handle, 1, 1, AsRule(rule)), PFW_ERR_INVALID_PARAMETER, fault.message);
        rule.U32(fault.mendAt, fault.mended);
    }
    EXPECT_EQ(m_service.Messages().size(), 0u);

    for (const uint32_t action : {1, 2, 8})
        EXPECT_EQ(zkPfwRulAdd(m_handle, 1, 1, AsRule(rule.U32(518, action))), PFW_OK);
    EXPECT_EQ(LastRule(92), Hashed(rule, kTeredo));
}

TEST_F(RuleExports, OnlyAddNeedsTeredoSwitchedOnAndAsksBeforeItHashes)
{
    Bytes rule = TeredoRule();
    m_service.AnswerWith(kCodeTeredoIsEnable, 5, Bytes(8).U32(0, 1));
    ExpectRefusal(zkPfwRulAdd(m_handle, 1, 1, AsRule(rule)), -10011, "Cannot get Teredo enable status.");
    SwitchTeredo(false);
    ExpectRefusal(zkPfwRulAdd(m_handle, 1, 1, AsRule(rule)), -10000,
                  "Cannot add Teredo rule when Teredo is disabled.");
    EXPECT_EQ(rule, TeredoRule());
    EXPECT_EQ(m_service.Messages(kCodeAdd).size(), 0u);

    rule.U32(140, 2);
    EXPECT_EQ(zkPfwRulAddToTop(m_handle, 1, AsRule(rule)), PFW_OK);
    EXPECT_EQ(zkPfwRulAddToBottom(m_handle, 1, AsRule(rule)), PFW_OK);
    EXPECT_EQ(zkPfwRulEdit(m_handle, 1, 1, AsRule(rule)), PFW_OK);
}

TEST_F(RuleExports, ASetIsReadAsFarAsThereIsRoomAndNotAtAllFromAShortReply)
{
    const Bytes stored = SetOf(2, m_unhashed + m_unhashable);
    const Bytes reply = Bytes(16).U64(8, 2) + stored;
    const Bytes untouched(stored.Size() + kRuleSize, 0xEE);

    m_service.AnswerWith(kCodeGetRuleSet, 0, reply);
    for (const size_t room : {0, 1, 3}) {
        Bytes set = untouched;
        PfwCount size = room;
        EXPECT_EQ(zkPfwRulGetRuleSet(m_handle, 1, AsSet(set), &size), PFW_OK);
        EXPECT_EQ(size, 2u);
        EXPECT_EQ(set, Bytes(untouched).Put(
                           0, stored.Slice(0, kSetHeaderSize + std::min<size_t>(room, 2) * kRuleSize)));
    }

    for (const auto& [room, length] :
         {std::pair<PfwCount, size_t>{3, reply.Size() - 1}, {0, 16 + kSetHeaderSize - 1}}) {
        m_service.AnswerWith(kCodeGetRuleSet, 0, reply.Slice(0, length));
        Bytes set = untouched;
        PfwCount size = room;
        EXPECT_EQ(zkPfwRulGetRuleSet(m_handle, 1, AsSet(set), &size), PFW_ERR_FAILED);
        EXPECT_EQ(size, room);
        EXPECT_EQ(set, untouched);

        EXPECT_EQ(zkPfwRulGetRuleSet(m_handle, 1, nullptr, &size), PFW_OK);
        EXPECT_EQ(size, 2u);
    }
}

TEST_F(RuleExports, AHashUpdateCutsItsPathAndReportsAnyRefusalAsAFailedHash)
{
    const auto* hash = reinterpret_cast<const PfwByte*>(kProgramHash);
    const Bytes withoutPath = Request(kCodeUpdateHash, 630).Text(610, kProgramHash);
    EXPECT_EQ(zkPfwRulUpdateHashValue(m_handle, std::wstring(300, L'x').c_str(), hash), PFW_OK);
    EXPECT_EQ(LastRequest(), Bytes(withoutPath).Text(88, std::wstring(260, L'x')));

    m_service.AnswerWith(kCodeUpdateHash, 5);
    EXPECT_EQ(zkPfwRulUpdateHashValue(m_handle, nullptr, hash), PFW_ERR_HASH_RECALC);
    EXPECT_EQ(LastRequest(), withoutPath);
    EXPECT_TRUE(m_log.Has(kTraceTag, "Exit zkPfwRulUpdateHashValue (5)", "ZkPfwApiRul.cpp"));
}

} // namespace
