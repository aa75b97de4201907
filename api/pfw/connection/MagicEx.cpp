#include "connection/MagicEx.h"

#include "log/Log.h"

#include <shlwapi.h>
#include <ws2tcpip.h>

#include <cstring>
#include <ctime>

namespace {

constexpr std::uint32_t kAuthConstant = ZKPFW_AUTH_CONSTANT;
constexpr std::uint8_t kFirstFixedMask = ZKPFW_AUTH_FIRST_MASK;
constexpr std::uint8_t kSecondFixedMask = ZKPFW_AUTH_SECOND_MASK;
static_assert(kFirstFixedMask != 0 && kFirstFixedMask != 0xFF && kSecondFixedMask != 0 &&
                  kSecondFixedMask != 0xFF,
              "these two masks would leave a data byte unmixed");

constexpr std::uint8_t kBlockVersion = 1;

struct Block {
    std::uint8_t version;
    std::uint8_t maskByte;
    std::uint8_t offsetByte;
    std::uint8_t unused;
    std::uint8_t area[2 * sizeof(MagicExData)];
};
static_assert(sizeof(Block) == kMagicExSize);

struct DigestInput {
    std::uint32_t port;
    std::uint32_t constant;
    char hostName[64];
};
static_assert(sizeof(DigestInput) == 72);

bool Refuse(LogFormat why, LogArgument auto... arguments)
{
    LogError(why, arguments...);
    return false;
}

} // namespace

bool MagicExApi(std::uint8_t* buffer, std::size_t size, PfwSocket* socket)
{
    if (!buffer)
        return Refuse("MagicExApi:No buf");
    if (size < sizeof(Block))
        return Refuse("MagicExApi:buf size too small");

    std::uint16_t port = 0;
    if (!GetPort(socket, port))
        return Refuse("MagicExApi:Failed to get local data1");
    MagicExData data;
    if (!MagicExCollectLocalData(port, data))
        return Refuse("MagicExApi:Can not collect all local data");

    Block block;
    MagicExFillRandom(reinterpret_cast<std::uint8_t*>(&block), sizeof block, port);
    block.version = kBlockVersion;
    data.tickCount = GetTickCount();
    MagicExSpread(block.maskByte, block.offsetByte, block.area, reinterpret_cast<const std::uint8_t*>(&data),
                  sizeof data);
    std::memcpy(buffer, &block, sizeof block);
    return true;
}

bool GetPort(PfwSocket* socket, std::uint16_t& port)
{
    if (!socket || socket->Get() == INVALID_SOCKET)
        return Refuse("GetPort Return Error: Socket == INVALID_SOCKET");

    if (socket->localPort == 0) {
        sockaddr_storage address{};
        int size = sizeof address;
        if (getsockname(socket->Get(), reinterpret_cast<sockaddr*>(&address), &size) != 0)
            return Refuse("Failure in getsockname() : WSAGetLastError(%d)", WSAGetLastError());
        if (address.ss_family != AF_INET && address.ss_family != AF_INET6)
            return Refuse("GetPort Return Default Error.");

        static_assert(offsetof(sockaddr_in, sin_port) == offsetof(sockaddr_in6, sin6_port));
        socket->localPort = ntohs(reinterpret_cast<const sockaddr_in*>(&address)->sin_port);
    }
    port = socket->localPort;
    return true;
}

bool MagicExCollectLocalData(std::uint16_t port, MagicExData& data)
{
    DigestInput input{port, kAuthConstant, {}};
    if (gethostname(input.hostName, sizeof input.hostName) != 0)
        return Refuse("MagicEx:Can not collect local data1(%d)", WSAGetLastError());

    data = {};
    const HRESULT result =
        HashData(reinterpret_cast<BYTE*>(&input), sizeof input, data.digest, sizeof data.digest);
    return SUCCEEDED(result) || Refuse("MagicEx:Can not collect local data2(%d)", result);
}

// The C runtime's formula on a state of our own: the runtime is shared with the host, and so is its rand().
void MagicExFillRandom(std::uint8_t* buffer, std::size_t count, std::uint16_t port)
{
    auto state = static_cast<std::uint32_t>(port + std::time(nullptr));
    for (std::uint8_t& value : std::span(buffer, count)) {
        state = state * 214013 + 2531011;
        value = static_cast<std::uint8_t>(state >> 16);
    }
}

void MagicExSpread(std::uint8_t maskByte, std::uint8_t offsetByte, std::uint8_t* area,
                   const std::uint8_t* data, std::size_t count)
{
    const std::uint8_t mask = maskByte == 0xFF ? kFirstFixedMask
                              : maskByte == 0  ? kSecondFixedMask
                                               : maskByte;
    const std::size_t areaSize = 2 * count;
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t first = offsetByte + 2 * i;
        MagicExMixByte(area[first % areaSize], area[(first + 1) % areaSize], data[i], mask);
    }
}

void MagicExMixByte(std::uint8_t& a, std::uint8_t& b, std::uint8_t data, std::uint8_t mask)
{
    b = (a & mask) | (data & ~mask);
    a = (a & ~mask) | (data & mask);
}
