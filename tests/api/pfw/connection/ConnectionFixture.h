#pragma once

#include "ZkPfwApi.h"
#include "handles/ApiDataContainer.h"
#include "handles/HandleLife.h"
#include "support/ImportPatch.h"
#include "support/LogCapture.h"
#include "support/ServiceFixture.h"

#include <algorithm>
#include <future>

using namespace StandIn;

constexpr std::uint32_t kCodeSetState = 38;
constexpr std::uint32_t kCodeGetState = 39;
constexpr PfwDword kUntouched = 0xDEADBEEF;

// Unless a test shortens it, the time-out is the real four minutes: a wait for it fails the test.
class ConnectionFixture : public ServiceFixture {
protected:
    // The handles go last: with the service gone, closing cannot wait on what the test has broken.
    void TearDown() override
    {
        ServiceFixture::TearDown();
        m_service.Stop();
        for (void* handle : m_opened)
            zkPfwFinalize(handle);
    }

    PfwStatus Open(const PfwIpcTiming& timing = {})
    {
        m_handle = nullptr;
        ServiceCall call("Open", nullptr);
        const PfwStatus status = OpenHandle(call, m_handle, timing);
        m_opened.push_back(m_handle);
        return status;
    }

    PfwStatus GetState()
    {
        m_state = kUntouched;
        return zkPfwIdsGetState(m_handle, &m_state);
    }

    // The service takes requests with this code and says nothing.
    void Ignore(std::uint32_t code)
    {
        m_service.Intercept(code, [](auto&, auto&) {});
    }

    [[nodiscard]] bool Received(std::uint32_t code, std::size_t count = 1)
    {
        return Eventually([&] { return m_service.Messages(code).size() >= count; });
    }

    std::size_t TimesLogged(std::string_view message)
    {
        return std::ranges::count(m_log.Messages(), message);
    }

    [[nodiscard]] bool Logged(std::string_view message, std::size_t times = 1)
    {
        return Eventually([&] { return TimesLogged(message) >= times; });
    }

    [[nodiscard]] bool Reconnected(std::size_t times = 1)
    {
        return Logged("SocketReInitialize Return (0)", times);
    }

    // A pulse reaches only a thread that already waits, which a new wait thread may not.
    [[nodiscard]] bool PulseUntil(auto condition)
    {
        return Eventually([&] {
            m_service.Pulse();
            return condition();
        });
    }

    static auto Async(auto work) { return std::async(std::launch::async, work); }

    LogCapture m_log;
    void* m_handle = nullptr;
    PfwDword m_state = 0;

private:
    std::vector<void*> m_opened;
};

// Binds each socket that the test program makes to `port`. Where nobody listens on it, a connect to it then
// meets itself, as it may by chance on the port of a service that has just died.
class BindTo {
public:
    explicit BindTo(std::uint16_t port)
        // The import is read before the patch replaces it, and kept by value for a late caller.
        : m_patch("bind", [port, bind = &::bind](SOCKET socket, const sockaddr* name, int length) {
              sockaddr_in local = *reinterpret_cast<const sockaddr_in*>(name);
              local.sin_port = htons(port);
              return bind(socket, reinterpret_cast<const sockaddr*>(&local), length);
          })
    {}

private:
    ImportPatch m_patch;
};

inline Bytes StateReply(const Bytes& request, std::uint32_t state, std::int32_t result = 0)
{
    return ReplyTo(request, result, Bytes(4).U32(0, state));
}

inline DWORD RealWait(DWORD count, const HANDLE* handles, BOOL all, DWORD timeout)
{
    return WaitForMultipleObjectsEx(count, handles, all, timeout, FALSE);
}
