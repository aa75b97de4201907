#include "base/Owner.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace {

TEST(DllMain, LoadsWithNeitherSettingsNorTraceLibrary)
{
    ASSERT_FALSE(exists(BesideHost("ZkPfw.ini")) || exists(BesideHost("ZkDbg64.dll")));
    EXPECT_TRUE(ZkCommon::UniqueModule(LoadLibraryW(L"ZkPfwApi.dll")));
    EXPECT_FALSE(exists(BesideHost("ZkPfw.ini")));
}

} // namespace
