// What the other tests take on trust: that the stand-in refuses what it should and can always be stopped.
#include "standins/service/Service.h"

#include "base/Owner.h"
#include "standins/service/Presence.h"
#include "support/Eventually.h"
#include "support/FirewallKeyFixture.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <shlwapi.h>

using namespace StandIn;

namespace {

class Client {
public:
    Client()
    {
        DWORD port = 0;
        DWORD portSize = sizeof port;
        RegGetValueA(HKEY_LOCAL_MACHINE, "SOFTWARE\\Corvane\\KLD\\PFW", "IpcPort", RRF_RT_REG_DWORD, nullptr,
                     &port, &portSize);
        sockaddr_in address{AF_INET, htons(port), {}, {}};
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        int size = sizeof address;
        EXPECT_EQ(connect(m_socket.Get(), reinterpret_cast<sockaddr*>(&address), size), 0);
        getsockname(m_socket.Get(), reinterpret_cast<sockaddr*>(&address), &size);

        Bytes input = Bytes(72).U32(0, ntohs(address.sin_port)).U32(4, ZKPFW_AUTH_CONSTANT);
        gethostname(reinterpret_cast<char*>(input.Data() + 8), 64);
        HashData(input.Data(), 72, m_data.Data() + 4, 16);
    }

    // Both bytes of a pair hold the whole data byte, which is right under every mask.
    Bytes Stamped(Bytes message) const
    {
        message.U8(40, 1).U8(41, 0x0F).U8(42, 40);
        for (size_t i = 0; i < 40; ++i)
            message.U8(44 + i, m_data.U8At(i / 2));
        return message;
    }

    void Send(const Bytes& bytes)
    {
        send(m_socket.Get(), reinterpret_cast<const char*>(bytes.Data()), bytes.Size(), 0);
    }

    // Shorter when the connection ends.
    Bytes Receive(size_t size)
    {
        Bytes bytes(size);
        size_t filled = 0;
        for (int got = 1; got > 0 && filled < size; filled += std::max(got, 0))
            got = recv(m_socket.Get(), reinterpret_cast<char*>(bytes.Data() + filled), size - filled, 0);
        return bytes.Resize(filled);
    }

    Bytes Exchange(const Bytes& message)
    {
        Send(message);
        const Bytes header = Receive(88);
        return header + Receive(header.U32At(32) - 88);
    }

    Bytes Call(const Bytes& request) { return Exchange(Stamped(request)); }
    uint64_t Open() { return Call(ExpectedRequest(0, 0)).U64At(8); }

private:
    ZkCommon::Owner<SOCKET, closesocket, -1> m_socket{socket(AF_INET, SOCK_STREAM, 0)};
    Bytes m_data{20};
};

class StandInService : public testing::Test {
protected:
    FirewallKeyFixture m_key;
    Service m_service;
};

TEST_F(StandInService, RefusesABlockWithOneSignificantBitWrongOrFromAnotherConnection)
{
    m_service.Start();
    Client client, other;
    const Bytes good = client.Stamped(ExpectedRequest(0, 0));
    const auto flipped = [&](size_t at, uint8_t bit) { return Bytes(good).U8(at, good.U8At(at) ^ bit); };

    for (const Bytes& message : {good, flipped(52, 0x10), flipped(83, 0x01), flipped(44, 0x01)})
        EXPECT_EQ(client.Exchange(message).I32At(28), 0);
    for (const Bytes& message : {flipped(40, 2), flipped(42, 2), flipped(52, 0x01), flipped(83, 0x10)})
        EXPECT_EQ(client.Exchange(message).I32At(28), -10000);
    EXPECT_EQ(other.Exchange(good).I32At(28), -10000);
    EXPECT_EQ(m_service.FailedAuthentications(), 5u);
}

TEST_F(StandInService, KnowsAClientIdOnItsOwnConnectionOnlyAndKeepsStateOverARestart)
{
    m_service.Start();
    const uint64_t oldId = Client().Open();
    const Bytes rule = Bytes::Pattern(2845);
    Client first;
    const uint64_t id = first.Open();
    first.Call(ExpectedRequest(id, 38, 92).U32(88, 7));
    first.Call(ExpectedRequest(id, 30, 2936).U16(88, 3).Put(90, rule));
    m_service.Stop();
    m_service.Start();

    Client client;
    EXPECT_EQ(client.Call(ExpectedRequest(id, 39, 92)).I32At(28), -10013);
    EXPECT_EQ(client.Call(ExpectedRequest(0, 39, 92)).I32At(28), -10013);
    EXPECT_EQ(client.Call(ExpectedRequest(0, 62, 92)).I32At(28), 0);
    const uint64_t newId = client.Open();
    EXPECT_TRUE(newId != id && newId != oldId);
    EXPECT_EQ(client.Call(ExpectedRequest(newId, 39, 92)).U32At(88), 7u);
    EXPECT_EQ(client.Call(ExpectedRequest(newId, 33, 2938).U16(88, 3).U16(90, 1)).Slice(92, 2845), rule);
    const Bytes large = Bytes::Pattern(300'000);
    EXPECT_TRUE(client.Call(ExpectedRequest(newId, 4, 300'088).Put(88, large)).Slice(88) == large);
}

TEST_F(StandInService, StopsWhateverItsConnectionsAreDoing)
{
    m_service.Start();
    Client idle, unread, unreading, fatal;
    for (Client* client : {&idle, &unread, &unreading, &fatal})
        client->Open();
    m_service.SetHook([&](const ConnectionPtr& connection, const Bytes& request) {
        if (CodeOf(request) == 3)
            connection->StopReading();
        while (CodeOf(request) == 4 && connection->Send(Bytes(1 << 20))) {
        }
        if (CodeOf(request) == 5)
            m_service.Stop();
        return true;
    });
    unread.Send(unread.Stamped(ExpectedRequest(0, 3)));
    unreading.Send(unreading.Stamped(ExpectedRequest(0, 4)));
    ASSERT_TRUE(Eventually([&] { return m_service.Record().size() == 6; }));
    fatal.Send(fatal.Stamped(ExpectedRequest(0, 5)));

    EXPECT_EQ(idle.Receive(1).Size(), 0u);
    EXPECT_FALSE(RunningMarkExists());
    EXPECT_TRUE(Eventually([&] { return m_service.OpenCount() == 0; }));
}

TEST_F(StandInService, RunsAsAWindowsService)
{
    using ServiceHandle = ZkCommon::Owner<SC_HANDLE, CloseServiceHandle>;
    const ServiceHandle manager(OpenSCManagerW(nullptr, nullptr, SC_MANAGER_ALL_ACCESS));
    const std::wstring image = L'"' + BesideHost("ZkPfw.exe").wstring() + L'"';
    const ServiceHandle service(CreateServiceW(
        manager.Get(), L"ZkPfw", nullptr, SERVICE_ALL_ACCESS, SERVICE_WIN32_OWN_PROCESS, SERVICE_DEMAND_START,
        SERVICE_ERROR_NORMAL, image.c_str(), nullptr, nullptr, nullptr, nullptr, nullptr));
    ASSERT_TRUE(service);
    SERVICE_STATUS status{};
    const auto reaches = [&](DWORD state) {
        return Eventually(
            [&] { return QueryServiceStatus(service.Get(), &status) && status.dwCurrentState == state; });
    };

    for (int round = 0; round < 2; ++round) {
        EXPECT_TRUE(StartServiceW(service.Get(), 0, nullptr));
        EXPECT_TRUE(reaches(SERVICE_RUNNING));
        EXPECT_NO_THROW(Client().Open());
        EXPECT_TRUE(ControlService(service.Get(), SERVICE_CONTROL_STOP, &status));
        EXPECT_TRUE(reaches(SERVICE_STOPPED));
        EXPECT_FALSE(RunningMarkExists());
    }
    EXPECT_TRUE(DeleteService(service.Get()));
}

} // namespace
