// This program does not link the DLL, so that FreeLibrary really unloads it.
#include "standins/remote/ServiceProcess.h"
#include "support/Eventually.h"
#include "support/LoadedDll.h"
#include "support/ResourceGauges.h"

#include <gtest/gtest.h>

using Remote::Command;
using Remote::kRefusal;

namespace {

enum class Round { Plain, AskEvent, OpenRefused, CallRefused, CloseRefused, CallDropped, ServiceGone, Count };

constexpr int kKinds = static_cast<int>(Round::Count);
constexpr PfwStatus kTicket = 100 << Remote::kTicketFlagBits | Remote::kTicketWantsAsk;

class Rounds : public testing::Test {
protected:
    // The system's libraries stay, as in most hosts. Wine's are slow to load, and its ws2_32 loses its table
    // of sockets at each unload.
    Rounds()
    {
        for (const char* name : {"ole32.dll", "oleaut32.dll", "shlwapi.dll", "version.dll", "ws2_32.dll"})
            m_systemLibraries.emplace_back(LoadLibraryA(name));
    }

    void Play(int rounds)
    {
        const size_t threadsAtRest = CountThreads();
        for (int number = 0; number < rounds; ++number) {
            m_round = static_cast<Round>(number % kKinds);
            Use(LoadedDll());
            ASSERT_TRUE(Eventually(std::not_fn(LoadedDll::IsInProcess)));

            // Not SCOPED_TRACE, which leaves a thread behind.
            ASSERT_FALSE(HasFailure()) << "in round " << number;
        }
        EXPECT_TRUE(Eventually([&] { return CountThreads() == threadsAtRest; }));
    }

    Remote::ServiceProcess m_service;

private:
    void Use(const LoadedDll& dll)
    {
        void* handle = nullptr;
        if (DoIn(Round::OpenRefused, Command::RefuseNextRequest)) {
            EXPECT_EQ(EXPORTED(dll, zkPfwInitialize)(&handle), kRefusal);
            return;
        }
        ASSERT_EQ(EXPORTED(dll, zkPfwInitialize)(&handle), PFW_OK);

        m_asked = false;
        if (m_round == Round::AskEvent) {
            EXPECT_EQ(EXPORTED(dll, zkPfwApfEnableEvent)(handle, OnAsk, this), PFW_OK);
        }
        const PfwStatus expected = DoIn(Round::CallRefused, Command::RefuseNextRequest)   ? kRefusal
                                   : DoIn(Round::CallDropped, Command::DropAtNextRequest) ? PFW_ERR_CONNECTION
                                   : DoIn(Round::ServiceGone, Command::Stop) ? PFW_ERR_NOT_RUNNING
                                                                             : kTicket;
        EXPECT_EQ(EXPORTED(dll, zkPfwIdsSetState)(handle, kTicket), expected);
        EXPECT_TRUE(m_round != Round::AskEvent || Eventually([this] { return m_asked.load(); }));

        // After a drop the close races with the reconnection.
        const bool refused = DoIn(Round::CloseRefused, Command::RefuseNextRequest);
        const PfwStatus closed = EXPORTED(dll, zkPfwFinalize)(handle);
        if (m_round != Round::CallDropped || closed != PFW_ERR_CONNECTION) {
            EXPECT_EQ(closed, refused ? kRefusal : PFW_OK);
        }
        DoIn(Round::ServiceGone, Command::Start);
    }

    bool DoIn(Round round, Command command)
    {
        if (m_round == round)
            m_service.Do(command);
        return m_round == round;
    }

    static PfwDword OnAsk(PfwWord, const PfwApfAskInfo* info, void* self)
    {
        static_cast<Rounds*>(self)->m_asked = true;
        return Remote::DecisionFor(info->Subject);
    }

    std::vector<ZkCommon::UniqueModule> m_systemLibraries;
    Round m_round = Round::Plain;
    std::atomic<bool> m_asked = false;
};

// More rounds than a process has TLS slots.
TEST_F(Rounds, OfLoadOpenCallCloseAndUnloadLeaveNothingBehind)
{
    Play(kKinds);
    const ResourceGauges before = ResourceGauges::Read();
    Play(1500);
    EXPECT_EQ(ResourceGauges::Read(), before);
    EXPECT_EQ(m_service.Do(Command::GetFaultCount), 0u);
}

} // namespace
