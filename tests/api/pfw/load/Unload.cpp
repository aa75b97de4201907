#include "support/LoadedDll.h"
#include "support/ResourceGauges.h"

#include <gtest/gtest.h>

namespace {

void LoadAndFree()
{
    ASSERT_NO_THROW(LoadedDll());
    ASSERT_FALSE(LoadedDll::IsInProcess());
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
