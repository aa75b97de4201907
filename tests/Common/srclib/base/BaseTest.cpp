#include "base/ByteArray.h"
#include "base/Owner.h"
#include "base/Synchronize.h"

#include <gtest/gtest.h>

#include <future>
#include <vector>

using namespace ZkCommon;

namespace {

std::vector<BYTE> BytesOf(const ByteArray& array)
{
    return {array.GetData(), array.GetData() + array.GetSize()};
}

TEST(ByteArray, HoldsOneZeroFilledBufferAtATime)
{
    DWORD error = 1;
    ByteArray array(0);
    EXPECT_FALSE(array.Free(&error));
    EXPECT_EQ(error, 6u);
    EXPECT_FALSE(array.Allocate(0, &error));
    EXPECT_EQ(error, 160u);

    EXPECT_TRUE(array.Allocate(16, &error));
    EXPECT_EQ(error, 0u);
    EXPECT_FALSE(array.Allocate(4, &error));
    EXPECT_EQ(error, 5010u);
    EXPECT_EQ(BytesOf(array), std::vector<BYTE>(16));

    EXPECT_TRUE(array.Free());
    EXPECT_TRUE(array.Allocate(4));
}

TEST(ByteArray, CopiesOnlyASourceOfItsOwnSize)
{
    DWORD error = 0;
    ByteArray array(4);
    EXPECT_TRUE(array.CopyFrom("\1\2\3\4", 4));
    EXPECT_FALSE(array.CopyFrom("abc", 3, &error));
    EXPECT_EQ(error, 160u);
    EXPECT_FALSE(array.CopyFrom(nullptr, 4, &error));
    EXPECT_EQ(error, 6u);
    EXPECT_EQ(BytesOf(array), (std::vector<BYTE>{1, 2, 3, 4}));
}

std::vector<int> closed;

void CloseAndClobberError(int value)
{
    closed.push_back(value);
    SetLastError(ERROR_SUCCESS);
}

TEST(Owner, ClosesEachValueOnceAndKeepsTheLastError)
{
    using Number = Owner<int, CloseAndClobberError, -1>;
    closed.clear();
    {
        Number none;
        Number first(0);
        Number second(2);
        second = std::move(first);
        EXPECT_EQ(Number(3).Release(), 3);
        SetLastError(ERROR_ACCESS_DENIED);
    }
    EXPECT_EQ(GetLastError(), DWORD{ERROR_ACCESS_DENIED});
    EXPECT_EQ(closed, (std::vector<int>{2, 0}));
}

TEST(CriticalSection, IsReentrantAndFreeOnlyAfterTheLastHolderLeaves)
{
    using Synchronize::SingleLock;
    Synchronize::CriticalSection section;
    std::future<void> other;
    try {
        SingleLock outer(section);
        {
            SingleLock inner(section);
        }
        other = std::async(std::launch::async, [&] { SingleLock lock(section); });
        EXPECT_EQ(other.wait_for(std::chrono::milliseconds(50)), std::future_status::timeout);
        throw 0;
    } catch (int) {
    }
    other.get();
}

} // namespace
