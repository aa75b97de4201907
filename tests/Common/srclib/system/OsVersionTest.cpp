#include "system/OsVersion.h"

#include "support/ImportPatch.h"
#include "system/OsVersionRecord.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

using namespace ZkCommon::System;

namespace {

using Numbers = std::vector<int>;

template <typename Question, typename Ask>
Numbers AnsweredTrue(Ask ask)
{
    Numbers numbers;
    for (int number = -1; number <= 32; ++number) {
        if (ask(static_cast<Question>(number)))
            numbers.push_back(number);
    }
    return numbers;
}

TEST(OsVersion, AnswersEveryQuestionForEachWindows)
{
    const struct {
        DWORD platform, major, minor;
        WORD servicePack;
        BYTE product;
        Numbers ranges, exact, kinds;
        BOOL xpSp1OrLater;
    } systems[] = {
        {1, 4, 0, 0, 0, {0}, {16, 18}, {1}, FALSE},
        {1, 4, 10, 0, 0, {0}, {16, 19}, {1}, FALSE},
        {1, 4, 90, 0, 0, {0}, {16, 20}, {0, 1}, FALSE},
        {2, 3, 51, 0, 1, {1}, {17, 21}, {10}, FALSE},
        {2, 4, 0, 6, 1, {1, 2}, {17, 22}, {10}, FALSE},
        {2, 5, 0, 4, 1, {1}, {17, 23}, {2, 10, 11}, FALSE},
        {2, 5, 1, 0, 1, {1, 3, 4}, {17, 24}, {4, 6, 10, 11, 12}, FALSE},
        {2, 5, 1, 1, 1, {1, 3, 4}, {17, 24}, {4, 6, 10, 11, 12}, TRUE},
        {2, 5, 1, 2, 1, {1, 3, 4}, {17, 24, 25}, {4, 6, 10, 11, 12}, TRUE},
        {2, 5, 2, 0, 1, {1, 3, 4}, {17, 26}, {5, 6, 10, 11, 12}, TRUE},
        {2, 5, 2, 0, 2, {1, 3, 4}, {17, 26}, {10, 11, 12}, TRUE},
        {2, 5, 2, 0, 3, {1, 3, 4}, {17, 26}, {3, 10, 11, 12}, TRUE},
        {2, 6, 0, 2, 1, {1, 4, 5}, {17, 27}, {8, 9, 10, 11, 12, 13}, TRUE},
        {2, 6, 1, 0, 1, {1, 4, 5, 6}, {17, 28}, {8, 9, 10, 11, 12, 13}, TRUE},
        {2, 6, 2, 0, 1, {1, 4, 5, 6, 7}, {17, 29}, {8, 9, 10, 11, 12, 13}, TRUE},
        {2, 6, 3, 0, 1, {1, 4, 5, 6, 7, 8}, {17, 30}, {8, 9, 10, 11, 12, 13}, TRUE},
        {2, 10, 0, 0, 1, {1, 4, 5, 6, 7, 8, 9}, {17, 31}, {10, 11, 12, 13}, TRUE},
    };
    for (const auto& windows : systems) {
        SCOPED_TRACE(testing::Message() << "row " << &windows - systems);
        ImportPatch report("GetVersionExA", [&](OSVERSIONINFOEXA* info) -> BOOL {
            info->dwPlatformId = windows.platform;
            info->dwMajorVersion = windows.major;
            info->dwMinorVersion = windows.minor;
            if (info->dwOSVersionInfoSize == 156) {
                info->wServicePackMajor = windows.servicePack;
                info->wProductType = windows.product;
            }
            return TRUE;
        });
        OsVersionRecord record;
        record.Read(OsVersionRecord::Detail::Extended);
        EXPECT_EQ(AnsweredTrue<OsVersionCode>([&](auto code) { return record.IsInRange(code); }),
                  windows.ranges);
        EXPECT_EQ(AnsweredTrue<OsVersionKind>([&](auto kind) { return record.IsKind(kind); }), windows.kinds);
        EXPECT_EQ(AnsweredTrue<OsVersionCode>([](auto code) { return IsOsVersionEx(code); }), windows.exact);
        EXPECT_EQ(IsWinXPSp1OrLater(), windows.xpSp1OrLater);
        EXPECT_EQ(IsWin2000OrLater(), windows.major >= 5);
        EXPECT_EQ(IsWinNT4(), windows.platform == 2 && windows.major == 4);
    }
}

TEST(OsVersion, KnowsTheSystemThatItRunsOn)
{
    EXPECT_TRUE(IsOsVersion(OsVersionCode::VistaOrLater));
    EXPECT_FALSE(IsOsVersion(OsVersionCode::XPOrServer2003));
    EXPECT_TRUE(IsOsVersionKind(OsVersionKind::NT6On64Bit));
    EXPECT_FALSE(IsWinXP());
    EXPECT_FALSE(HasOsVersionError());
}

TEST(OsVersion, AFailedReadIsKeptWithItsErrorAndNotRepeated)
{
    CachedOsVersion cache(OsVersionRecord::Detail::Basic);
    {
        ImportPatch refuse("GetVersionExA", [](OSVERSIONINFOA* info) -> BOOL {
            info->dwPlatformId = VER_PLATFORM_WIN32_NT;
            SetLastError(ERROR_ACCESS_DENIED);
            return FALSE;
        });
        EXPECT_FALSE(cache.Get().IsNT());

        char servicePack[128] = "untouched";
        EXPECT_FALSE(IsOsVersionEx(OsVersionCode::ExactlyNTFamily, servicePack));
        EXPECT_STREQ(servicePack, "untouched");
    }
    EXPECT_FALSE(cache.Get().IsNT());
    EXPECT_EQ(cache.GetError(), 5u);
}

TEST(OsVersion, FallsBackOnTheBasicRecordAndGivesTheServicePackForAnyCode)
{
    ImportPatch basicOnly("GetVersionExA", [](OSVERSIONINFOA* info) -> BOOL {
        info->dwPlatformId = VER_PLATFORM_WIN32_NT;
        std::memset(info->szCSDVersion, 's', sizeof info->szCSDVersion);
        return info->dwOSVersionInfoSize == 148;
    });
    char servicePack[128];
    EXPECT_FALSE(IsOsVersionEx(OsVersionCode::WinNT, servicePack));
    EXPECT_EQ(servicePack, std::string(127, 's'));
    EXPECT_TRUE(IsOsVersionEx(OsVersionCode::ExactlyNTFamily));
}

} // namespace
