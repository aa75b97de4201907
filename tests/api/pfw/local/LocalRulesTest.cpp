#include "LocalFixture.h"
#include "RuleRecords.h"

#include <thread>

namespace {

constexpr PfwWord kRuleSets[] = {3, 65280};

PfwStatus Activate()
{
    return zkPfwRulActivateRuleSet(nullptr, kRuleSets, 2);
}

PfwStatus AddToBottom()
{
    PfwRule rule{};
    return zkPfwRulAddToBottom(nullptr, 9, &rule);
}

PfwStatus UpdateHash()
{
    return zkPfwRulUpdateHashValue(nullptr, L"C:\\a.exe", reinterpret_cast<const PfwByte*>(kProgramHash));
}

class LocalRules : public LocalFixture {
protected:
    LocalRules()
    {
        m_suite.Install("ZkPfwRul.dll");
        m_key.SetString(L"RulePath", L"C:\\Rules");
    }

    // The journal of an operation that makes these calls of its own.
    static Lines Sequence(const Lines& calls)
    {
        Lines all{"load ZkPfwRul.dll", "zkRuleInitialize(C:\\Rules\\, ZkRulMas.dat)", "zkRuleRead()"};
        all.insert(all.end(), calls.begin(), calls.end());
        all.insert(all.end(), {"zkRuleFinalize()", "unload"});
        return all;
    }
};

TEST_F(LocalRules, EachOperationDrivesTheRuleLibraryThroughItsSequence)
{
    EXPECT_EQ(Activate(), PFW_OK);
    EXPECT_EQ(m_suite.TakeJournal(), Sequence({"zkRuleSetActiveRuleSet(3, 65280)"}));

    EXPECT_EQ(AddToBottom(), PFW_OK);
    EXPECT_EQ(m_suite.TakeJournal(), Sequence({"zkRuleGetRuleBottomIndex(9)", "zkRuleAddRule(9, 30000)"}));

    EXPECT_EQ(UpdateHash(), PFW_OK);
    EXPECT_EQ(m_suite.TakeJournal(),
              Sequence({"zkRuleUpdateHashValue(C:\\a.exe, 0123456789abcdefghij, 0)", "zkRuleWrite()"}));

    std::vector<LogEntry> expected;
    for (const std::string name :
         {"zkPfwRulActivateRuleSet", "zkPfwRulAddToBottom", "zkPfwRulUpdateHashValue"}) {
        expected.push_back({kTraceTag, "Enter " + name, "ZkPfwApiRul.cpp"});
        expected.push_back({kTraceTag, "Exit " + name + " (0)", "ZkPfwApiRul.cpp"});
    }
    EXPECT_EQ(m_log.Lines(), expected);

    EXPECT_EQ(zkPfwRulActivateRuleSet(nullptr, nullptr, 0), PFW_OK);
    EXPECT_EQ(m_suite.TakeJournal(), Sequence({"zkRuleSetActiveRuleSet()"}));
}

TEST_F(LocalRules, ANewRuleGoesBelowTheLastOneWithItsHash)
{
    m_suite.Install("ZkHash.dll");
    m_suite.Script("zkRuleGetRuleBottomIndex", 41);
    m_suite.Script("zkRuleAddRule", 3);
    StandIn::Bytes rule = RuleFor(m_suite.Write("program.exe", kProgramHash).native());

    EXPECT_EQ(zkPfwRulAddToBottom(nullptr, 9, AsRule(rule)), PFW_OK);
    EXPECT_EQ(m_suite.TakeJournal().rbegin()[2], "zkRuleAddRule(9, 42, 0123456789abcdefghij)");
}

TEST_F(LocalRules, AFailedStepEndsTheSequenceAndAnInitializedLibraryIsFinalizedOnce)
{
    const struct {
        PfwStatus (*operation)();
        std::string entry;
        int answer;
        PfwStatus status;
        Lines logAfterEnter;
    } cases[] = {
        {Activate, "zkRuleInitialize", -5, -5, {"Error in zkRuleInitialize"}},
        {Activate, "zkRuleRead", -6, -6, {"Error in zkRuleRead"}},
        {Activate, "zkRuleSetActiveRuleSet", 2, 2, {"Error in zkRuleSetActiveRuleSet"}},
        {AddToBottom, "zkRuleGetRuleBottomIndex", -1, -10021, {"Exit zkPfwRulAddToBottom (-10021)"}},
        {AddToBottom, "zkRuleAddRule", -3, -3, {}},
        {AddToBottom, "zkRuleAddRule", -10021, -10021, {}},
        {UpdateHash, "zkRuleUpdateHashValue", 7, -10068, {"Error in zkRuleUpdateHash (7)"}},
        {UpdateHash, "zkRuleWrite", 8, 8, {"Error in zkRuleWrite"}},
        {UpdateHash, "zkRuleFinalize", 9, 9, {"Error in zkRuleFinalize"}},
    };
    // It fails throughout, and must never hide the earlier failure.
    m_suite.Script("zkRuleFinalize", 9);
    for (const auto& failure : cases) {
        SCOPED_TRACE(failure.entry);
        m_suite.Script(failure.entry, failure.answer);
        m_log.Clear();
        EXPECT_EQ(failure.operation(), failure.status);

        const Lines log = m_log.Messages();
        EXPECT_EQ(Lines(log.begin() + 1, log.end()), failure.logAfterEnter);

        const Lines journal = m_suite.TakeJournal();
        const auto failed =
            std::ranges::find_if(journal, [&](auto& line) { return line.starts_with(failure.entry); });
        ASSERT_NE(failed, journal.end());
        const bool finalizes = failure.entry != "zkRuleInitialize" && failure.entry != "zkRuleFinalize";
        EXPECT_EQ(Lines(failed + 1, journal.end()),
                  (finalizes ? Lines{"zkRuleFinalize()", "unload"} : Lines{"unload"}));
        m_suite.Script(failure.entry, 0);
    }
}

TEST_F(LocalRules, NeedAnInstallationWithACompleteRuleLibrary)
{
    m_suite.Install("IncompleteRul.dll", "ZkPfwRul.dll");
    EXPECT_EQ(Activate(), PFW_ERR_FAILED);
    EXPECT_EQ(m_suite.TakeJournal(), (Lines{"load ZkPfwRul.dll", "unload"}));
    EXPECT_TRUE(m_log.Has(kErrorTag, "CRuleApi::Init GetProcAddress error", "RuleApi.cpp"));

    std::filesystem::remove(m_suite.Path() / "ZkPfwRul.dll");
    EXPECT_EQ(AddToBottom(), PFW_ERR_FAILED);
    EXPECT_TRUE(m_log.Has(kErrorTag, "CRuleApi::Init load library error", "RuleApi.cpp"));

    m_key.Delete(L"InstallPath");
    EXPECT_EQ(UpdateHash(), PFW_ERR_NOT_INSTALLED);
}

TEST_F(LocalRules, UnusableArgumentsNeverReachTheRuleLibrary)
{
    const PfwHash hash{};
    PfwRule rule{};
    EXPECT_EQ(zkPfwRulActivateRuleSet(nullptr, nullptr, 1), PFW_ERR_INVALID_PARAMETER);
    EXPECT_EQ(zkPfwRulActivateRuleSet(nullptr, kRuleSets, 0x1'0000'0001), PFW_ERR_INVALID_PARAMETER);
    EXPECT_EQ(zkPfwRulUpdateHashValue(nullptr, nullptr, hash), PFW_ERR_INVALID_PARAMETER);
    EXPECT_EQ(zkPfwRulUpdateHashValue(nullptr, L"C:\\a.exe", nullptr), PFW_ERR_INVALID_PARAMETER);
    EXPECT_EQ(zkPfwRulAddToBottom(nullptr, 0, &rule), PFW_ERR_INVALID_RULESET_INDEX);
    EXPECT_EQ(zkPfwRulAddToBottom(nullptr, 1, nullptr), PFW_ERR_INVALID_PARAMETER);
    EXPECT_EQ(m_suite.TakeJournal(), Lines{});
}

TEST_F(LocalRules, OperationsOfSeveralThreadsTakeTurnsFromLoadToUnload)
{
    constexpr int kThreads = 4;
    m_suite.Script("ReadMilliseconds", 30);
    const Lines one = Sequence({"zkRuleSetActiveRuleSet(3, 65280)"});
    Lines expected;
    {
        std::vector<std::jthread> threads;
        for (int i = 0; i < kThreads; ++i) {
            threads.emplace_back([] { EXPECT_EQ(Activate(), PFW_OK); });
            expected.insert(expected.end(), one.begin(), one.end());
        }
    }
    EXPECT_EQ(m_suite.TakeJournal(), expected);
}

} // namespace
