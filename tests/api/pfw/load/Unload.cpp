#include "base/Owner.h"
#include "support/ResourceGauges.h"

#include <gtest/gtest.h>

namespace {

void LoadAndFree()
{
    ASSERT_TRUE(ZkCommon::UniqueModule(LoadLibraryW(L"ZkPfwApi.dll")));
    ASSERT_EQ(GetModuleHandleW(L"ZkPfwApi.dll"), nullptr);
    ASSERT_EQ(GetModuleHandleW(L"ZkDbg64.dll"), nullptr);
}

TEST(DllMain, LoadingAndFreeingLeavesNothingBehind)
{
    constexpr int kRounds = 50;
    LoadAndFree();
    const ResourceGauges before = ResourceGauges::Read();
    for (int round = 0; round < kRounds; ++round)
        LoadAndFree();
    EXPECT_EQ(ResourceGauges::Read(), before);
}

} // namespace
