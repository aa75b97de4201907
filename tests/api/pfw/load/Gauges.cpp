#include "base/Owner.h"
#include "support/Eventually.h"
#include "support/ResourceGauges.h"

#include <gtest/gtest.h>

#include <future>

using namespace ZkCommon;

namespace {

TEST(ResourceGauges, EachShowsAPlantedLeakAndItsRelease)
{
    const ResourceGauges before = ResourceGauges::Read();
    {
        const Owner<DWORD, TlsFree, -1> slot(TlsAlloc());
        const Owner<void*, std::free> runtimeBlock(std::malloc(24));
        const UniqueLocal<void*> largeSystemBlock(LocalAlloc(LMEM_FIXED, 4'000'000));
        const UniqueHandle event(CreateEventW(nullptr, TRUE, FALSE, nullptr));

        const ResourceGauges leaking = ResourceGauges::Read();
        EXPECT_EQ(leaking.freeTlsSlots, before.freeTlsSlots - 1);
        EXPECT_EQ(leaking.heapBytes, before.heapBytes + 4'000'024);
        EXPECT_EQ(leaking.kernelHandles, before.kernelHandles + 1);
    }
    EXPECT_EQ(ResourceGauges::Read(), before);

    std::async(std::launch::async, [&] { EXPECT_EQ(CountThreads(), before.threads + 1); }).get();
    EXPECT_TRUE(Eventually([&] { return CountThreads() == before.threads; }));
}

} // namespace
