#include "DriverType.h"

#include "pfw/Common/ReportedAs.h"
#include "support/FirewallKeyFixture.h"

#include <gtest/gtest.h>

using namespace std::literals;

// The type is decided once in a process, so each of these needs a process of its own.

TEST(DriverType, IsWlhByDefaultAndStaysSoForTheProcess)
{
    const FirewallKeyFixture key;
    EXPECT_EQ(GetDriverType(), DriverType::WLH);

    key.SetDword(L"ImFlag", 1);
    EXPECT_STREQ(GetDriverApiDllName(), L"zkWfpApi.dll");
    EXPECT_EQ(std::wstring_view(GetDriverServiceDependencies(), 13), L"zkwfp\0zklwf\0\0"sv);
}

TEST(DriverType, IsImWhenTheFlagIsSet)
{
    const FirewallKeyFixture key;
    key.SetDword(L"ImFlag", 7);
    EXPECT_EQ(GetDriverType(), DriverType::IM);
    EXPECT_STREQ(GetDriverApiDllName(), L"zkGnxApi.dll");
    EXPECT_EQ(std::wstring_view(GetDriverServiceDependencies(), 7), L"zkgnx\0\0"sv);
}

TEST(DriverType, IsImBeforeVista)
{
    const FirewallKeyFixture key;
    const ReportedAs server2003(WindowsVersion{5, 2, 2});
    EXPECT_EQ(GetDriverType(), DriverType::IM);
}
