#include "support/ApiModule.h"
#include "support/Mishaps.h"
#include "support/OpenHandleFixture.h"
#include "support/ScopedService.h"

using namespace StandIn;

namespace {

constexpr PfwStatus kRefusal = -12345;

using Protection = OpenHandleFixture;

} // namespace

TEST_F(Protection, IsStoredOnlyOnceTheServiceHasAcceptedIt)
{
    EXPECT_EQ(zkPfwSetSrvProtection(m_handle, 0x11), PFW_OK);
    EXPECT_EQ(LastRequest(), Request(62, 92).U32(88, 0x11));
    {
        const ReadOnlyValue readOnly(L"Protection", ApiModule());
        EXPECT_EQ(zkPfwSetSrvProtection(m_handle, 0x21), PFW_ERR_REGISTRY_WRITE);
    }
    m_service.AnswerWith(62, kRefusal);
    EXPECT_EQ(zkPfwSetSrvProtection(m_handle, 0x31), kRefusal);

    m_service.ClearRecord();
    PfwDword protect = 0;
    EXPECT_EQ(zkPfwGetSrvProtection(m_handle, &protect), PFW_OK);
    EXPECT_EQ(protect, 0x11u);
    EXPECT_TRUE(m_service.Record().empty());
}

TEST_F(Protection, NeedsAHandleExactlyWhileTheServiceRuns)
{
    PfwDword protect = 77;
    const auto expectBoth = [&](void* handle, PfwStatus expected) {
        EXPECT_EQ(zkPfwSetSrvProtection(handle, 5), expected);
        EXPECT_EQ(zkPfwGetSrvProtection(handle, &protect), expected);
    };
    expectBoth(nullptr, PFW_ERR_INVALID_HANDLE);
    expectBoth(&protect, PFW_ERR_INVALID_HANDLE);
    m_service.Stop();
    expectBoth(m_handle, PFW_ERR_NOT_RUNNING);
    m_key.Delete(L"InstallPath");
    expectBoth(m_handle, PFW_ERR_NOT_INSTALLED);
    EXPECT_EQ(protect, 77u);
    EXPECT_FALSE(m_key.Has(L"Protection"));

    expectBoth(nullptr, PFW_OK);
    EXPECT_EQ(protect, 5u);
    const ReadOnlyValue readOnly(L"Protection", ApiModule());
    EXPECT_EQ(zkPfwSetSrvProtection(nullptr, 6), PFW_ERR_REGISTRY_WRITE);
}

// The stand-in runs inside this program, so the Service Control Manager has nothing to stop.
TEST_F(Protection, AStopLiftsItOnAConnectionOfItsOwnAndGoesOnWhateverTheAnswer)
{
    const ScopedService registration;
    m_key.SetDword(L"Protection", 0x13);
    m_key.SetDword(L"WscRegistOnInstall", 0);

    m_service.AnswerWith(62, kRefusal);
    EXPECT_EQ(zkPfwSrvStop(), PFW_ERR_SERVICE_CONTROL);
    ASSERT_EQ(m_service.Record().size(), 1u);
    EXPECT_EQ(LastRequest(), ExpectedRequest(0, 62, 92).U32(88, 0x12));
    EXPECT_EQ(m_service.AcceptedCount(), 2u);
    EXPECT_TRUE(Eventually([&] { return m_service.OpenCount() == 1; }));
    EXPECT_EQ(m_key.GetDword(L"Protection"), 0x13u);
    EXPECT_EQ(zkPfwIdsSetState(m_handle, 1), PFW_OK);

    ASSERT_EQ(zkPfwSrvInstall(registration.Executable().c_str(), nullptr, nullptr), PFW_OK);
    m_service.Intercept(62, [](const ConnectionPtr& connection, const Bytes&) { connection->Drop(); });
    EXPECT_EQ(zkPfwSrvStop(), PFW_SRV_NOT_ACTIVE);
}

TEST(StateQueries, RefuseANullOutput)
{
    EXPECT_EQ(zkPfwIsInstalled(nullptr), PFW_ERR_INVALID_PARAMETER);
    EXPECT_EQ(zkPfwIsRunning(nullptr), PFW_ERR_INVALID_PARAMETER);
    EXPECT_EQ(zkPfwGetSrvProtection(nullptr, nullptr), PFW_ERR_INVALID_PARAMETER);
}

TEST(ProductTexts, OnlyThoseGivenAreStoredAndOneFailureDoesNotStopTheRest)
{
    const FirewallKeyFixture key;
    const auto stored = [&] {
        return std::vector{key.GetString(L"CompanyName").value_or(L"-"),
                           key.GetString(L"ProductName").value_or(L"-"),
                           key.GetString(L"ProductVersion").value_or(L"-")};
    };
    EXPECT_EQ(zkPfwSetWSCInfo(nullptr, L"P", L""), PFW_OK);
    EXPECT_EQ(stored(), (std::vector<std::wstring>{L"-", L"P", L"-"}));
    EXPECT_EQ(zkPfwSetWSCInfo(L"C", nullptr, L"1"), PFW_OK);
    EXPECT_EQ(stored(), (std::vector<std::wstring>{L"C", L"P", L"1"}));

    const ReadOnlyValue readOnly(L"CompanyName", ApiModule());
    EXPECT_EQ(zkPfwSetWSCInfo(L"D", L"Q", L"2"), PFW_ERR_REGISTRY_WRITE);
    const FailingImport unknownVersion("GetVersionExA", ERROR_INSUFFICIENT_BUFFER, ApiModule());
    EXPECT_EQ(zkPfwSetWSCInfo(L"E", L"R", L"3"), PFW_ERR_UNSUPPORTED_OS);
    EXPECT_EQ(stored(), (std::vector<std::wstring>{L"C", L"Q", L"2"}));
}
