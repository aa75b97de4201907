#include "utility/NetAddress.h"

#include "PrivateRoot.h"
#include "support/ImportPatch.h"

#include <gtest/gtest.h>
#include <ws2tcpip.h>

namespace {

struct NetAddress : testing::Test {
    NetAddress()
    {
        WSADATA data;
        WSAStartup(MAKEWORD(2, 2), &data);
    }
    ~NetAddress() override { WSACleanup(); }

    static const sockaddr* Address(const BYTE* record) { return reinterpret_cast<const sockaddr*>(record); }

    alignas(4) const BYTE v4[16] = {2, 0, 0x1F, 0x90, 10, 0, 0, 200};
    alignas(4) const BYTE v6[28] = {23, 0, 0x01, 0xBB, 0, 0, 0, 0, 0xFE, 0x80, 0, 0, 0,
                                    0,  0, 0,    0,    0, 0, 0, 0, 0,    0x0A, 1, 9};
    alignas(4) const BYTE other[16] = {0, 0, 1, 1};
    char out[65];
};

TEST_F(NetAddress, ASocketAddressShowsItsPortButNotItsScope)
{
    EXPECT_EQ(SockAddrToString(Address(v4)), "10.0.0.200:8080");
    EXPECT_EQ(SockAddrToString(Address(v6)), "[fe80::a01]:443");
    EXPECT_EQ(SockAddrToString(Address(other)), "UNKNOWN");
    EXPECT_EQ(SockAddrGetPort(Address(v4)), 0x901F);
    EXPECT_EQ(SockAddrGetPort(Address(v6)), 0xBB01);
    EXPECT_EQ(SockAddrGetPort(Address(other)), 0);
}

TEST_F(NetAddress, ABufferBelowTheMinimumIsRefusedEvenWhenTheTextWouldFit)
{
    EXPECT_EQ(NetAddrToString(AF_INET, v4 + 4, out, 21), nullptr);
    EXPECT_STREQ(NetAddrToString(AF_INET, v4 + 4, out, 22), "10.0.0.200");
    EXPECT_EQ(NetAddrToString(AF_INET6, v6 + 8, out, 64), nullptr);
    EXPECT_STREQ(NetAddrToString(AF_INET6, v6 + 8, out, 65), "fe80::a01");
    EXPECT_EQ(NetAddrToString(AF_UNSPEC, v6 + 8, out, 65), nullptr);
    EXPECT_EQ(Ipv6AddrToHexString(v6 + 8, out, 64), nullptr);
    EXPECT_STREQ(Ipv6AddrToHexString(v6 + 8, out, 65), "fe80:0000:0000:0000:0000:0000:0000:0a01");
}

int WINAPI RefuseName(const sockaddr*, socklen_t, char*, DWORD, char*, DWORD, int)
{
    return WSANOTINITIALISED;
}

TEST_F(NetAddress, AFailedConversionShowsInTheTextAndTheLastError)
{
    const ImportPatch patch("getnameinfo", RefuseName);
    EXPECT_EQ(NetAddrToString(AF_INET6, v6 + 8, out, sizeof(out)), nullptr);
    EXPECT_EQ(WSAGetLastError(), WSANOTINITIALISED);
    EXPECT_EQ(SockAddrToString(Address(v6)), "ERROR");
}

TEST(Ipv6Installed, FollowsTheProtocolsServiceKey)
{
    PrivateRoot machine(HKEY_LOCAL_MACHINE);
    EXPECT_FALSE(IsIpv6Installed());
    machine.Set("SYSTEM\\CurrentControlSet\\Services\\Tcpip6", "ImagePath", "tcpip.sys");
    EXPECT_TRUE(IsIpv6Installed());
}

} // namespace
