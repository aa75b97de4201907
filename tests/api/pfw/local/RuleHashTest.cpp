#include "LocalFixture.h"
#include "RuleRecords.h"

namespace {

using StandIn::Bytes;

class RuleHash : public LocalFixture {
protected:
    // The hash comes before the rule library, which is not installed: PFW_ERR_FAILED means that it passed.
    static PfwStatus Hash(Bytes& rule)
    {
        const PfwStatus status = zkPfwRulAddToBottom(nullptr, 1, AsRule(rule));
        return status == PFW_ERR_FAILED ? PFW_OK : status;
    }

    void ExpectFailure(Bytes rule, int loggedCode)
    {
        const Bytes before = rule;
        m_log.Clear();
        EXPECT_EQ(Hash(rule), PFW_ERR_HASH_RECALC);
        EXPECT_EQ(rule, before);
        EXPECT_TRUE(m_log.Has(kErrorTag, "Hash re-calculation is fail. (" + std::to_string(loggedCode) + ")",
                              "ZkPfwApiRul.cpp"));
    }

    const std::filesystem::path m_program = m_suite.Write("program.exe", kProgramHash);
};

TEST_F(RuleHash, FillsInAMissingHashAndTouchesNothingElse)
{
    m_suite.Install("ZkHash.dll");
    for (const ProgramField& field : {kApplication, kTeredo}) {
        Bytes rule = RuleFor(m_program.native(), field);
        const Bytes expected = Hashed(rule, field);
        EXPECT_EQ(Hash(rule), PFW_OK);
        EXPECT_EQ(rule, expected);
        EXPECT_EQ(m_suite.TakeJournal(),
                  (Lines{"load ZkHash.dll", "zkGnxGetHashValue(" + m_program.string() + ")", "unload"}));
    }
}

TEST_F(RuleHash, OnlyTheExactPathSystemMakesTheSystemRule)
{
    m_suite.Install("ZkHash.dll");
    for (const ProgramField& field : {kApplication, kTeredo}) {
        Bytes rule = Hashed(RuleFor(L"SYSTEM", field), field).U32(field.systemFlag, 7);
        EXPECT_EQ(Hash(rule), PFW_OK);
        EXPECT_EQ(rule, RuleFor(L"SYSTEM", field).U32(field.systemFlag, 1));
    }
    EXPECT_EQ(m_suite.TakeJournal(), Lines{});

    for (const wchar_t* ordinaryPath : {L"system", L"SYSTEM ", L"SYSTE"})
        ExpectFailure(RuleFor(ordinaryPath), ERROR_FILE_NOT_FOUND);
}

TEST_F(RuleHash, RulesThatNeedNoHashStayAsTheyAreAndLoadNothing)
{
    m_suite.Install("ZkHash.dll");
    const Bytes needsHash = RuleFor(m_program.native());
    for (const Bytes& before : {
             Bytes(needsHash).U8(kApplication.hash + 19, 1),
             Bytes(needsHash).U32(kApplication.systemFlag, 0x100),
             Bytes(needsHash).U32(136, PFW_RULE_GSS_EXCEPTION),
             RuleFor(L"SYSTEM").U32(136, 0),
             RuleFor(L""),
         }) {
        Bytes rule = before;
        EXPECT_EQ(Hash(rule), PFW_OK);
        EXPECT_EQ(rule, before);
    }
    EXPECT_EQ(m_suite.TakeJournal(), Lines{});
}

TEST_F(RuleHash, AFailedComputationLeavesNothingThatARetryTakesForAHash)
{
    m_suite.Install("ZkHash.dll");
    ExpectFailure(RuleFor((m_suite.Path() / "missing.exe").native()), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(m_suite.TakeJournal().back(), "unload");
}

TEST_F(RuleHash, APathMayFillItsFieldOnlyUpToTheTerminator)
{
    m_suite.Install("ZkHash.dll");
    ExpectFailure(RuleFor(std::wstring(261, L'x')), PFW_ERR_INVALID_PARAMETER);
    EXPECT_EQ(m_suite.TakeJournal(), Lines{});

    Bytes longest = RuleFor(std::wstring(260, L'x'));
    Hash(longest);
    EXPECT_EQ(m_suite.TakeJournal().at(1), "zkGnxGetHashValue(" + std::string(260, 'x') + ")");
}

TEST_F(RuleHash, FailsWithoutAUsableLibraryInTheInstallationFolder)
{
    const Bytes rule = RuleFor(m_program.native());
    ExpectFailure(rule, PFW_ERR_HASH_DLL);
    EXPECT_TRUE(m_log.Has(kErrorTag, "CHashDll::Init load library error", "HashDll.cpp"));

    m_suite.Install("zkWfpApi.dll", "ZkHash.dll");
    ExpectFailure(rule, PFW_ERR_HASH_DLL);
    EXPECT_TRUE(m_log.Has(kErrorTag, "CHashDll::Init GetProcAddress error", "HashDll.cpp"));
    EXPECT_EQ(m_suite.TakeJournal(), (Lines{"load ZkHash.dll", "unload"}));

    // A load by the bare name would find this copy.
    ASSERT_TRUE(std::filesystem::exists(BesideHost("ZkHash.dll")));
    m_key.Delete(L"InstallPath");
    ExpectFailure(rule, PFW_ERR_HASH_DLL);
}

} // namespace
