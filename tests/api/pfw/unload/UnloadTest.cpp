// This program does not link the DLL, so that FreeLibrary really unloads it.
#include "support/Inbox.h"
#include "support/LoadedDll.h"
#include "support/ServiceFixture.h"

namespace {

class Unload : public ServiceFixture {
protected:
    // Loads the DLL and opens a handle whose ask events run `body`.
    void Open(std::function<void()> body)
    {
        m_body = std::move(body);
        m_dll.emplace();
        ASSERT_EQ(EXPORTED(*m_dll, zkPfwInitialize)(&m_handle), PFW_OK);
        const auto call = [](PfwWord, const PfwApfAskInfo*, void* self) -> PfwDword {
            static_cast<Unload*>(self)->m_body();
            return 1;
        };
        ASSERT_EQ(EXPORTED(*m_dll, zkPfwApfEnableEvent)(m_handle, call, this), PFW_OK);
    }

    void CloseAndFree()
    {
        EXPECT_EQ(EXPORTED(*m_dll, zkPfwFinalize)(m_handle), PFW_OK);
        m_dll.reset();
    }

    bool Ask() { return m_service.PushEvent(StandIn::EventBody(PFW_EVENT_APF_ASK)) == 1; }
    static bool Unloads() { return Eventually(std::not_fn(LoadedDll::IsInProcess)); }

private:
    std::optional<LoadedDll> m_dll;
    void* m_handle = nullptr;
    std::function<void()> m_body;
};

TEST_F(Unload, WaitsForACallbackThatStillRunsWhetherItReturnsOrThrows)
{
    for (const bool throws : {false, true}) {
        Inbox<bool> entered, released;
        ASSERT_NO_FATAL_FAILURE(Open([&] {
            entered.Put(true);
            EXPECT_TRUE(released.Take());
            if (throws)
                throw std::runtime_error("from the callback");
        }));
        ASSERT_TRUE(Ask());
        ASSERT_TRUE(entered.Take());

        CloseAndFree();
        EXPECT_TRUE(LoadedDll::IsInProcess());
        released.Put(true);
        ASSERT_TRUE(Unloads());
    }
    EXPECT_TRUE(m_service.Messages(StandIn::kCodeAnswer).empty());
}

TEST_F(Unload, MayComeFromTheCallbackItself)
{
    ASSERT_NO_FATAL_FAILURE(Open([this] { CloseAndFree(); }));
    ASSERT_TRUE(Ask());
    EXPECT_TRUE(Unloads());
}

TEST_F(Unload, IsSafeWhileEventThreadsAreJustStarting)
{
    constexpr int kRounds = 25;
    constexpr int kEvents = 8;
    for (int round = 0; round < kRounds; ++round) {
        ASSERT_NO_FATAL_FAILURE(Open([] {}));
        for (int i = 0; i < kEvents; ++i)
            ASSERT_TRUE(Ask());
        CloseAndFree();
        ASSERT_TRUE(Unloads());
    }
}

} // namespace
