// What the firewall, Teredo and query exports do beyond their row in ServiceExportTable.cpp.
#include "support/ApiModule.h"
#include "support/LogCapture.h"
#include "support/OpenHandleFixture.h"

using StandIn::Bytes;

namespace {

TEST(FirewallSwitch, WithoutAHandleChangesOneBitOfTheStatusAndNeedsNoService)
{
    const FirewallKeyFixture key;
    EXPECT_EQ(zkPfwFwEnable(nullptr, 4), PFW_OK);
    EXPECT_EQ(key.GetDword(L"Status"), 2u);

    key.SetDword(L"Status", 0xF1);
    EXPECT_EQ(zkPfwFwEnable(nullptr, TRUE), PFW_OK);
    EXPECT_EQ(key.GetDword(L"Status"), 0xF3u);
    EXPECT_EQ(zkPfwFwEnable(nullptr, FALSE), PFW_OK);
    EXPECT_EQ(key.GetDword(L"Status"), 0xF1u);

    const LogCapture log;
    const ImportPatch denied(
        "RegSetValueExW",
        [](HKEY, LPCWSTR, DWORD, DWORD, const BYTE*, DWORD) -> LSTATUS { return ERROR_ACCESS_DENIED; },
        ApiModule());
    EXPECT_EQ(zkPfwFwEnable(nullptr, TRUE), PFW_ERR_REGISTRY_WRITE);
    EXPECT_TRUE(log.Has(kTraceTag, "Exit zkPfwFwEnable (-10003)", "ZkPfwApiFw.cpp"));
}

// The library reads the version once, so each test has one. With no service installed, a call that the
// version allows fails at the gate.
class WindowsVersion : public testing::Test {
protected:
    void ExpectFeatures(PfwBool quarantine, bool teredo)
    {
        PfwBool flag = -1;
        EXPECT_EQ(zkPfwFwQuarantineIsSupported(&flag), PFW_OK);
        EXPECT_EQ(flag, quarantine);
        EXPECT_TRUE(
            m_log.Has(kNoticeTag, "zkPfwFwQuarantineIsSupported, bSupported = " + std::to_string(flag)));
        EXPECT_EQ(zkPfwFwQuarantineIsSupported(nullptr), PFW_ERR_INVALID_PARAMETER);

        const char* const noQuarantine = "Quarantine not ot support before vista";
        const char* const noTeredo = "Teredo not ot support before Win7";
        Expect(zkPfwFwQuarantineSetEnable(nullptr, TRUE), quarantine, noQuarantine);
        Expect(zkPfwFwQuarantineIsEnable(nullptr, &flag), quarantine,
               "FwQuarantine not ot support before vista");
        Expect(zkPfwFwQuarantineSetForceAllowRul(nullptr, nullptr), quarantine, noQuarantine);
        Expect(zkPfwTeredoSetEnable(nullptr, TRUE, 0), teredo, noTeredo);
        Expect(zkPfwTeredoIsEnable(nullptr, &flag), teredo, noTeredo);
    }

private:
    void Expect(PfwStatus status, bool allowed, const char* tooOld)
    {
        EXPECT_EQ(status, allowed ? PFW_ERR_NOT_INSTALLED : PFW_ERR_UNSUPPORTED_OS) << tooOld;
        EXPECT_TRUE(m_log.Has(kErrorTag, allowed ? "PreCheck error (-10007)" : tooOld));
        m_log.Clear();
    }

    FirewallKeyFixture m_key;
    LogCapture m_log;
};

TEST_F(WindowsVersion, BeforeVistaHasNeitherQuarantineNorTeredo)
{
    const ImportPatch version = ReportWindows(5, 2);
    ExpectFeatures(FALSE, false);
}

TEST_F(WindowsVersion, VistaHasQuarantineOnly)
{
    const ImportPatch version = ReportWindows(6, 0);
    ExpectFeatures(TRUE, false);
}

TEST_F(WindowsVersion, TenHasBoth)
{
    const ImportPatch version = ReportWindows(10, 0);
    ExpectFeatures(TRUE, true);
}

using Quarantine = OpenHandleFixture;

TEST_F(Quarantine, ItsRuleIsCompletedBeforeItIsSentOrIsNotSentAtAll)
{
    const LogCapture log;
    Bytes rule = Bytes(2845).U32(136, 1).Text(784, L"C:\\a.exe");
    auto* const record = reinterpret_cast<PfwRule*>(rule.Data());
    EXPECT_EQ(zkPfwFwQuarantineSetForceAllowRul(m_handle, record), PFW_ERR_HASH_RECALC);
    EXPECT_TRUE(log.Has(kErrorTag, "Hash re-calculation is fail. (-10067)", "ZkPfwApiFw.cpp"));
    EXPECT_TRUE(m_service.Messages().empty());

    rule.Text(784, L"SYSTEM").U16(796, 0);
    EXPECT_EQ(zkPfwFwQuarantineSetForceAllowRul(m_handle, record), PFW_OK);
    EXPECT_EQ(rule.U32At(1326), 1u);
    EXPECT_EQ(LastRequest(), Request(73, 2938).Put(92, rule));
}

using AdapterList = OpenHandleFixture;

TEST_F(AdapterList, ShorterThanTheRoomLeavesTheRestAloneAndIsLogged)
{
    const LogCapture log;
    const Bytes adapter = Bytes::Pattern(313);
    m_service.AnswerWith(4, PFW_OK, Bytes(8).U64(0, 1) + adapter + Bytes::Pattern(313, 2));
    PfwAdapterInfo adapters[2]{};
    PfwCount size = 2;
    EXPECT_EQ(zkPfwGetAdapterInfo(m_handle, adapters, &size), PFW_OK);
    EXPECT_EQ(size, 1u);
    EXPECT_EQ(Bytes::Of(adapters), adapter + Bytes(313));
    EXPECT_TRUE(log.Has(kTraceTag, "zkPfwGetAdapterInfo nNum(1)", "ZkPfwApiGen.cpp"));
}

TEST(ServiceDebugLog, ChecksItsOutputsAndThenTheHandleBeforeTheGate)
{
    const FirewallKeyFixture notInstalled;
    const LogCapture log;
    PfwBool on = 0;
    PfwDword level = 0;
    EXPECT_EQ(zkPfwDebugLogSet(nullptr, TRUE, 1), PFW_ERR_INVALID_HANDLE);
    EXPECT_EQ(zkPfwDebugLogGet(nullptr, &on, &level), PFW_ERR_INVALID_HANDLE);
    EXPECT_TRUE(log.Messages(kErrorTag).empty());
    EXPECT_EQ(zkPfwDebugLogGet(nullptr, &on, nullptr), PFW_ERR_INVALID_PARAMETER);
}

} // namespace
