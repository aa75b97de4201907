#include "pfw/Common/wsc/SecurityCenter.h"

#include "pfw/Common/ReportedAs.h"
#include "support/FirewallKeyFixture.h"
#include "support/Mishaps.h"
#include "wsc/Monitoring.h"
#include "wsc/PfwWMIStatus.h"
#include "wsc/PfwWSCStatus.h"
#include "wsc/ProductInfo.h"

#include <gtest/gtest.h>

namespace {

using Calls = SecurityCenter::Calls;

constexpr WindowsVersion kXpSp1{5, 1, 1}, kXpSp3{5, 1, 3}, kVista{6, 0, 0};
constexpr HRESULT kWmiNotFound = 0x80041002, kWmiInvalidClass = 0x80041010;
constexpr GUID kSomeGuid = {1, 2, 3, {4}};

const std::string kProductGuid = "{ABB6A066-219E-452D-9FFD-99BABCDB49AB}";
const Calls kConnect = {"Create locator", R"(ConnectServer '\\.\root\SecurityCenter')"};
const Calls kSpawn = {"GetObject 'FirewallProduct'", "SpawnInstance"};
const Calls kOpenStatus = {"CoInitializeEx", "Create status", "Query IWscFWStatus"};
const Calls kDelete = {"DeleteInstance 'FirewallProduct.instanceGuid=\"" + kProductGuid + "\"'"};
const Calls kEnd = {"CoUninitialize"};

Calls Join(std::initializer_list<Calls> pieces)
{
    Calls all;
    for (const Calls& piece : pieces)
        all.insert(all.end(), piece.begin(), piece.end());
    return all;
}

// Gives this file (empty: the test program) a version resource. No other file has one.
class VersionedFile {
public:
    VersionedFile(const std::string& name, const VS_FIXEDFILEINFO& info)
        : m_size("GetFileVersionInfoSizeA",
                 [name](const char* path, DWORD*) -> DWORD {
                     return path == (name.empty() ? std::string(_pgmptr) : name);
                 }),
          m_read("GetFileVersionInfoA", [] { return TRUE; }),
          m_query("VerQueryValueA", [info](const void*, const char*, const void** value, UINT* size) {
              *value = &info;
              *size = sizeof info;
              return TRUE;
          })
    {}

private:
    ImportPatch m_size, m_read, m_query;
};

VersionedFile KernelOf(WORD major, WORD build)
{
    VS_FIXEDFILEINFO info{};
    info.dwProductVersionMS = MAKELONG(0, major);
    info.dwProductVersionLS = MAKELONG(15, build);
    return {"kernel32.dll", info};
}

class SecurityCenterTest : public testing::Test {
protected:
    SecurityCenterTest()
    {
        m_center.CreateKey(L"Monitoring");
        m_monitoring.Remove();
        m_key.SetString(L"CompanyName", L"Company");
        m_key.SetString(L"ProductName", L"Product");
        m_key.SetString(L"ProductVersion", L"7.1");
        m_key.SetString(L"ProductExe", L"C:\\signed.exe");
        LoadWscProductInfo();
    }

    void AlertUser() const
    {
        m_key.SetDword(L"WscAlertUser", 5);
        LoadWscProductInfo();
    }

    FirewallKeyFixture m_key;
    ScopedKey m_center{HKEY_LOCAL_MACHINE, L"Software\\Microsoft\\Security Center"};
    ScopedKey m_monitoring{HKEY_LOCAL_MACHINE, m_center.Path() + L"\\Monitoring\\CorvaneFirewall"};
};

using ProductInfo = SecurityCenterTest;
using WmiStatus = SecurityCenterTest;
using WscStatus = SecurityCenterTest;

} // namespace

TEST_F(ProductInfo, FallsBackForWhatIsMissingOrTooLong)
{
    m_key.Remove();
    m_key.SetString(L"CompanyName", std::wstring(256, L'c'));
    LoadWscProductInfo();
    const WscProductInfo info = GetWscProductInfo();
    EXPECT_STREQ(info.company, L"Corvane Inc.");
    EXPECT_STREQ(info.product, L"Corvane Personal Firewall");
    EXPECT_STREQ(info.version, L"0.0");
    EXPECT_STREQ(info.executable, L"");
    EXPECT_FALSE(info.alertUser);

    VS_FIXEDFILEINFO version{};
    version.dwFileVersionMS = MAKELONG(5, 3);
    const VersionedFile host("", version);
    m_key.SetString(L"CompanyName", std::wstring(255, L'c'));
    LoadWscProductInfo();
    EXPECT_STREQ(GetWscProductInfo().version, L"3.5");
    EXPECT_EQ(GetWscProductInfo().company, std::wstring(255, L'c'));
}

TEST(VersionGates, TurnAtTheirRelease)
{
    const struct {
        std::optional<WindowsVersion> version;
        BOOL wmiAbsent, vista, vistaSp1;
    } cases[] = {
        {std::nullopt, 1, 0, 0}, {{{5, 0, 4}}, 1, 0, 0}, {{{5, 1, 1}}, 1, 0, 0},
        {{{5, 1, 2}}, 0, 0, 0},  {{{5, 2, 0}}, 0, 0, 0}, {{{6, 0, 0}}, 0, 1, 0},
        {{{6, 0, 1}}, 0, 1, 1},  {{{6, 1, 0}}, 0, 0, 1}, {{{10, 0, 0}}, 0, 0, 1},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(&test - cases);
        const ReportedAs reported(test.version);
        EXPECT_EQ(IsSecurityCenterWmiAbsent(), test.wmiAbsent);
        EXPECT_EQ(IsWindowsVista(), test.vista);
        EXPECT_EQ(IsVistaSp1OrLater(), test.vistaSp1);
    }

    for (const auto& [major, build, expected] : {std::array{6, 20000, 0}, {10, 16298, 0}, {10, 16299, 1}}) {
        const VersionedFile kernel = KernelOf(major, build);
        EXPECT_EQ(IsWin10Rs3OrLater(), expected) << build;
    }
    const VersionedFile noKernelVersion("another.dll", {});
    EXPECT_FALSE(IsWin10Rs3OrLater());
}

TEST_F(WmiStatus, OnVistaTheInstanceIsPutAndDeletedWithItsMonitoringKey)
{
    SecurityCenter center(COINIT_APARTMENTTHREADED);
    const ReportedAs reported(kVista);
    const auto put = [](const std::string& enabled, const Calls& more) {
        return Join({{"CoInitialize"},
                     kConnect,
                     kSpawn,
                     {"Put instanceGuid '" + kProductGuid + "'", "Put displayName 'Product'",
                      "Put enabled " + enabled, "Put companyName 'Company'", "Put versionNumber '7.1'",
                      "Put pathToSignedProductExe 'C:\\signed.exe'"},
                     more,
                     {"PutInstance"},
                     kEnd});
    };

    EXPECT_EQ(RegisterFirewall(), S_OK);
    EXPECT_EQ(center.Take(), Calls{});
    EXPECT_FALSE(m_key.Has(L"WscComRegistered"));

    EXPECT_EQ(UpdateFirewallStatus(TRUE), S_OK);
    EXPECT_EQ(center.Take(),
              put("1", {"Put productWantsWscNotifications 0", "Put productHasNotifiedUser 1"}));
    EXPECT_EQ(m_monitoring.GetDword(L"DisableMonitoring"), 1u);

    AlertUser();
    EXPECT_EQ(UpdateFirewallStatus(FALSE), S_OK);
    EXPECT_EQ(center.Take(), put("0", {}));

    EXPECT_EQ(UnRegisterFirewall(), S_OK);
    EXPECT_EQ(center.Take(), Join({{"CoInitialize"}, kConnect, kDelete, kEnd}));
    EXPECT_FALSE(m_monitoring.HasKey());
}

TEST_F(WmiStatus, WhatIsNullOrUnknownToXpIsLeftOut)
{
    SecurityCenter center;
    const ReportedAs reported(kXpSp3);
    center.Fail("Put enabled", kWmiNotFound);
    EXPECT_EQ(PutFirewallProduct(&kSomeGuid, nullptr, nullptr, L"Name", L"C:\\x.exe", 1, nullptr, false),
              S_OK);
    EXPECT_EQ(center.Take(), Join({kConnect,
                                   kSpawn,
                                   {"Put instanceGuid '{00000001-0002-0003-0400-000000000000}'",
                                    "Put displayName 'Name'", "Put enabled 1", "PutInstance"}}));
    EXPECT_FALSE(m_monitoring.HasKey());

    m_monitoring.CreateKey();
    EXPECT_EQ(DeleteFirewallProduct(&kSomeGuid, nullptr), S_OK);
    EXPECT_TRUE(m_monitoring.HasKey());
}

TEST_F(WmiStatus, NothingHappensWithoutAnArgumentOrWithoutWmi)
{
    SecurityCenter center;
    const wchar_t* const subkey = L"CorvaneFirewall";
    EXPECT_EQ(PutFirewallProduct(nullptr, L"", L"", L"", L"", 1, subkey, false), E_INVALIDARG);
    EXPECT_EQ(PutFirewallProduct(&kSomeGuid, L"", L"", nullptr, L"", 1, subkey, false), E_INVALIDARG);
    EXPECT_EQ(DeleteFirewallProduct(nullptr, subkey), E_INVALIDARG);
    EXPECT_EQ(DisableWscMonitoring(nullptr), E_INVALIDARG);

    const ReportedAs reported(kXpSp1);
    EXPECT_EQ(PutFirewallProduct(&kSomeGuid, L"", L"", L"", L"", 1, subkey, false), S_FALSE);
    EXPECT_EQ(DeleteFirewallProduct(&kSomeGuid, subkey), S_FALSE);
    EXPECT_EQ(center.Take(), Calls{});
    EXPECT_FALSE(m_monitoring.HasKey());

    m_center.Remove();
    EXPECT_EQ(DisableWscMonitoring(subkey), HRESULT(0x80070002));
    EXPECT_FALSE(m_center.HasKey());
}

TEST_F(WmiStatus, AFailureEndsTheWorkButAMissingClassIsNone)
{
    for (const std::string call :
         {"Create locator", "ConnectServer", "GetObject", "SpawnInstance", "PutInstance"}) {
        SecurityCenter center;
        center.Fail(call, E_ACCESSDENIED);
        EXPECT_EQ(WriteFirewallStatus(TRUE), E_ACCESSDENIED) << call;
        EXPECT_TRUE(center.Take().back().starts_with(call)) << call;
        EXPECT_FALSE(m_monitoring.HasKey()) << call;
    }

    SecurityCenter center;
    center.Fail("GetObject", kWmiInvalidClass);
    EXPECT_EQ(PutFirewallProduct(&kSomeGuid, L"", L"", L"", L"", 1, nullptr, false), S_FALSE);
    EXPECT_EQ(WriteFirewallStatus(TRUE), S_OK);
    EXPECT_TRUE(m_monitoring.HasKey());

    center.Fail("DeleteInstance", kWmiNotFound);
    EXPECT_EQ(UninstallFirewall(), kWmiNotFound);
    EXPECT_TRUE(m_monitoring.HasKey());
}

TEST_F(WscStatus, RegistersOnceUntilUnregistered)
{
    SecurityCenter center;
    center.Fail("DeleteInstance", kWmiNotFound);
    const auto registration = [](const std::string& alertUser) {
        return Join({{"CoInitialize"},
                     kConnect,
                     kDelete,
                     kOpenStatus,
                     {"Register 'C:\\signed.exe' 'Product' " + alertUser},
                     kEnd});
    };

    EXPECT_EQ(RegisterFirewall(), S_OK);
    EXPECT_EQ(center.Take(), registration("0"));
    EXPECT_EQ(m_key.GetDword(L"WscComRegistered"), 1u);

    EXPECT_EQ(RegisterFirewall(), S_OK);
    EXPECT_EQ(center.Take(), Calls{});

    EXPECT_EQ(UnRegisterFirewall(), S_OK);
    EXPECT_EQ(center.Take(), Join({kOpenStatus, {"Unregister"}, kEnd}));
    EXPECT_EQ(m_key.GetDword(L"WscComRegistered"), 0u);

    AlertUser();
    EXPECT_EQ(RegisterFirewall(), S_OK);
    EXPECT_EQ(center.Take(), registration("1"));
}

TEST_F(WscStatus, AFailedCallLeavesTheRecordOfTheRegistration)
{
    SecurityCenter center;
    center.Fail("Register", E_PENDING);
    center.Fail("Unregister", E_FAIL);
    EXPECT_EQ(RegisterFirewall(), E_PENDING);
    EXPECT_FALSE(m_key.Has(L"WscComRegistered"));

    m_key.SetDword(L"WscComRegistered", 1);
    EXPECT_EQ(UnRegisterFirewall(), E_FAIL);
    EXPECT_EQ(m_key.GetDword(L"WscComRegistered"), 1u);
}

TEST_F(WscStatus, ProfilesAreReportedFromBuild16299On)
{
    SecurityCenter center;
    {
        const VersionedFile kernel = KernelOf(10, 15063);
        EXPECT_EQ(UpdateFirewallStatus(TRUE), S_OK);
        EXPECT_EQ(center.Take(), Join({kOpenStatus, {"UpdateStatus 0"}, kEnd}));
    }
    const VersionedFile kernel = KernelOf(10, 19041);
    EXPECT_EQ(UpdateFirewallStatus(TRUE), S_OK);
    EXPECT_EQ(center.Take(),
              Join({kOpenStatus,
                    {"UpdateStatus 0", "Query IWscFWStatus2", "Domain 1", "Private 1", "Public 1"},
                    kEnd}));
    EXPECT_EQ(UpdateFirewallStatus(FALSE), S_OK);
    EXPECT_EQ(center.Take(),
              Join({kOpenStatus,
                    {"UpdateStatus 1", "Query IWscFWStatus2", "Domain 3", "Private 3", "Public 3"},
                    kEnd}));
}

// In the host's single-threaded apartment there is no CoUninitialize, so the failing call is the last.
TEST_F(WscStatus, TheFirstFailureEndsAnUpdate)
{
    const VersionedFile kernel = KernelOf(10, 19041);
    for (const std::string call : {"Create status", "Query IWscFWStatus", "UpdateStatus 1",
                                   "Query IWscFWStatus2", "Domain 3", "Private 3", "Public 3"}) {
        SecurityCenter center(COINIT_APARTMENTTHREADED);
        center.Fail(call, E_ACCESSDENIED);
        EXPECT_EQ(UpdateFirewallStatus(FALSE), E_ACCESSDENIED) << call;
        EXPECT_EQ(center.Take().back(), call);
    }
}

TEST_F(WscStatus, AThreadWithoutComIsLeftWithout)
{
    RegisterFirewall();
    EXPECT_EQ(CoInitializeEx(nullptr, COINIT_MULTITHREADED), S_OK);
    CoUninitialize();
}
