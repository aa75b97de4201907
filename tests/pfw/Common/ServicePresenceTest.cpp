#include "ServicePresence.h"

#include "base/Owner.h"
#include "support/FirewallKeyFixture.h"

#include <gtest/gtest.h>

TEST(ServicePresence, InstalledMeansAFolderThatFitsItsBuffer)
{
    const FirewallKeyFixture key;
    EXPECT_EQ(IsServiceInstalled(), PFW_ERR_NOT_INSTALLED);

    const std::wstring longest(259, L'x');
    const std::pair<std::wstring, std::wstring> cases[] = {
        {L"", L""},
        {L"C:\\Fw", L"C:\\Fw\\"},
        {L"C:\\Fw\\", L"C:\\Fw\\"},
        {longest, longest + L'\\'},
        {longest + L'x', L""},
    };
    for (const auto& [stored, expected] : cases) {
        key.SetString(L"InstallPath", stored);
        std::wstring wide = L"old";
        std::string narrow = "old";
        GetInstallPath(wide);
        GetInstallPathA(narrow);
        EXPECT_EQ(wide, expected);
        EXPECT_EQ(narrow, std::string(expected.begin(), expected.end()));
        EXPECT_EQ(IsServiceInstalled(), expected.empty() ? PFW_ERR_NOT_INSTALLED : PFW_OK);
    }
}

TEST(ServicePresence, RunningFollowsTheMutexAndNeverKeepsItAlive)
{
    EXPECT_EQ(IsPfwServiceRunning(), PFW_ERR_NOT_RUNNING);
    ZkCommon::UniqueHandle mutex(CreateMutexW(nullptr, TRUE, L"Global\\ZkPfwSrvRunningMutex"));
    EXPECT_EQ(IsPfwServiceRunning(), PFW_OK);
    mutex.Reset();
    EXPECT_EQ(IsPfwServiceRunning(), PFW_ERR_NOT_RUNNING);
}

TEST(ServicePresence, ProtectionIsOffUnlessStored)
{
    const FirewallKeyFixture key;
    EXPECT_EQ(GetProtectionFlags(), 0u);
    key.SetDword(L"Protection", 0x13);
    EXPECT_EQ(GetProtectionFlags(), 0x13u);
}
