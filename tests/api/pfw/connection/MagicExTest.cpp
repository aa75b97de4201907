#include "ConnectionFixture.h"

#include "connection/MagicEx.h"

#include <ctime>

// That the service accepts the whole block is checked by every test that makes a call.
namespace {

TEST(MagicEx, SpreadsEachByteOverAPairThatWrapsAround)
{
    std::array<std::uint8_t, 4> area{0x11, 0x22, 0x33, 0x44};
    const std::uint8_t data[] = {0xAB, 0xCD};
    MagicExSpread(0xF0, 7, area.data(), data, 2);
    EXPECT_EQ(area, (std::array<std::uint8_t, 4>{0x4B, 0xC2, 0x2D, 0xA4}));
}

TEST(MagicEx, ReplacesTheMasksThatWouldNotMix)
{
    for (const auto& [maskByte, used] :
         {std::pair{0xFF, ZKPFW_AUTH_FIRST_MASK}, {0, ZKPFW_AUTH_SECOND_MASK}, {1, 1}}) {
        std::uint8_t area[2]{};
        const std::uint8_t allOnes = 0xFF;
        MagicExSpread(maskByte, 0, area, &allOnes, 1);
        EXPECT_EQ(area[0], used);
    }
}

TEST(MagicEx, RandomBytesAreTheRuntimesForThePortPlusTheSecond)
{
    std::array<std::uint8_t, 44> bytes{};
    std::time_t second = 0;
    while (second != std::time(nullptr)) {
        second = std::time(nullptr);
        MagicExFillRandom(bytes.data(), bytes.size(), 4711);
    }
    std::srand(4711 + second);
    for (const std::uint8_t value : bytes)
        EXPECT_EQ(value, std::rand() & 0xFF);
}

TEST(MagicEx, NeedsABufferAndAConnectedSocket)
{
    const WinsockStart winsock;
    LogCapture log;
    std::uint8_t block[44];
    PfwSocket unconnected;
    ASSERT_TRUE(unconnected.Create());
    EXPECT_FALSE(MagicExApi(nullptr, 44, &unconnected));
    EXPECT_FALSE(MagicExApi(block, 43, &unconnected));
    EXPECT_FALSE(MagicExApi(block, 44, &unconnected));
    EXPECT_EQ(log.Messages(), (std::vector<std::string>{"MagicExApi:No buf", "MagicExApi:buf size too small",
                                                        "Failure in getsockname() : WSAGetLastError(10022)",
                                                        "MagicExApi:Failed to get local data1"}));
}

} // namespace
