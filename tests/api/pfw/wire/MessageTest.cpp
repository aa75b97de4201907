#include "wire/PfwPayload.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

TEST(Message, AReplyMayBeAsLongAsTheLimitOrTheLongestRequest)
{
    const auto classify = [](std::int32_t length, std::size_t longestRequest) {
        PfwParamHeader header{};
        header.magic = {'Z', 'P', 'S', 'V'};
        header.totalLength = length;
        return ClassifyHeader(header, longestRequest);
    };
    EXPECT_EQ(classify(0x10000000, 88), PfwIncoming::Reply);
    EXPECT_EQ(classify(0x10000001, 88), PfwIncoming::BadLength);
    EXPECT_EQ(classify(0x20000000, 0x20000000), PfwIncoming::Reply);
    EXPECT_EQ(classify(0x20000001, 0x20000000), PfwIncoming::BadLength);
}

TEST(Message, ARequestStaysBelowTwoGibibytesWhateverTheCount)
{
    EXPECT_EQ(PayloadSize(8, 0x7FFFFFFF - 96, 1), 0x7FFFFFFFu - 88);
    EXPECT_FALSE(PayloadSize(8, 0x7FFFFFFF - 95, 1));
    EXPECT_FALSE(PayloadSize(8, 0x100000001, 2));
    EXPECT_FALSE(PayloadSize(8, 0x8000000000000000, 2));
}

TEST(Message, AListCopiesWhatFitsOrNothingAtAll)
{
    const struct {
        PfwCount total;
        PfwCount room;
        bool read;
        const char* records;
    } cases[] = {
        {3, 2, true, "aabb...."}, {2, 4, true, "aabb...."},  {0, 4, true, "........"},
        {9, 3, true, "aabbcc.."}, {4, 4, false, "........"}, {1ull << 63, 1ull << 63, false, "........"},
    };
    for (const auto& c : cases) {
        std::string payload = std::string(8, '\0') + "aabbcc";
        std::memcpy(payload.data(), &c.total, 8);
        std::string records = "........";
        PfwCount count = c.room;
        EXPECT_EQ(ReadList(std::as_bytes(std::span(payload)), {2, 8}, records.data(), count), c.read)
            << c.total;
        EXPECT_EQ(records, c.records) << c.total;
        EXPECT_EQ(count, c.read ? c.total : c.room) << c.total;
    }
}

} // namespace
