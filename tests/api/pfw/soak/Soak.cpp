#include "api/pfw/soak/Soak.h"

#include "api/pfw/soak/Traffic.h"
#include "standins/remote/ServiceProcess.h"
#include "support/Eventually.h"
#include "system/StartThread.h"

#include <array>
#include <random>

using namespace Traffic;
using Remote::Command;
using Clock = std::chrono::steady_clock;

namespace {

constexpr size_t kCallers = 8;
constexpr uint32_t kMostStepsOfAThread = 1'000'000;
constexpr SoakCounts kWarmUp{.calls = 200, .events = 20, .opensAndCloses = 10, .breaks = 4};

class Soak {
public:
    Soak(Remote::ServiceProcess& service, const SoakCounts& goal, Clock::time_point deadline)
        : m_service(service), m_goal(goal), m_deadline(deadline)
    {}

    void Run()
    {
        for (LabelledHandle& handle : m_standing) {
            g_ledger.Expect("the first open", Open(handle), {PFW_OK});
            g_ledger.Expect("the first subscription", SubscribeToIds(handle, true), {PFW_OK});
        }
        for (Actor& actor : m_actors) {
            actor.random.seed(std::random_device()());
            actor.soak = this;
            actor.thread = ZkCommon::StartThread(ActorThread, &actor);
        }
        Supervise();

        Replace(m_passing, {});
        for (const LabelledHandle handle : m_standing)
            g_ledger.Expect("the last close", Close(handle), {PFW_OK});
        if (!g_ledger.HasFaults() && !g_ledger.HasReached(m_goal))
            g_ledger.Fault("the soak did not reach its goal in time; calls", g_ledger.calls);
    }

private:
    struct Actor {
        uint32_t Below(uint32_t bound) { return random() % bound; }
        bool OneIn(uint32_t cases) { return Below(cases) == 0; }

        std::minstd_rand random;
        std::atomic<LabelledHandle> own;
        std::atomic<Clock::time_point> stepBegan = Clock::now();
        std::atomic<const char*> hang = "a hang";
        std::atomic<bool> finished = false;
        Soak* soak = nullptr;
        ZkCommon::UniqueHandle thread;
    };

    // Not a std::thread: the locks of its runtime each take a handle for good when they are first contended.
    static unsigned __stdcall ActorThread(void* argument)
    {
        auto& actor = *static_cast<Actor*>(argument);
        actor.soak->Act(actor);
        return 0;
    }

    bool IsOver() const
    {
        return g_ledger.HasReached(m_goal) || g_ledger.HasFaults() || Clock::now() > m_deadline;
    }

    void Act(Actor& actor)
    {
        for (uint32_t step = 0; step < kMostStepsOfAThread && !IsOver(); ++step) {
            actor.stepBegan = Clock::now();
            if (&actor == &m_actors.back())
                Disturb(actor);
            else
                UseLibrary(actor);
        }
        actor.hang = "a last close hangs";
        Replace(actor.own, {});
        actor.finished = true;
    }

    // Twice the patience, so that a wait that has its own limit gets to report first.
    void Supervise()
    {
        while (!std::ranges::all_of(m_actors, [](const Actor& actor) { return actor.finished.load(); })) {
            Sleep(10);
            for (const Actor& actor : m_actors) {
                if (!actor.finished && Clock::now() - actor.stepBegan.load() > 2 * kPatience) {
                    g_ledger.Fault(actor.hang, &actor - m_actors.data());
                    TerminateProcess(GetCurrentProcess(), EXIT_FAILURE);
                }
            }
        }
        for (const Actor& actor : m_actors)
            WaitForSingleObject(actor.thread.Get(), INFINITE);
    }

    void UseLibrary(Actor& actor)
    {
        constexpr uint32_t kStepsForEachOpen = 40;
        if (!actor.own.load() || !m_passing.load() || actor.OneIn(kStepsForEachOpen)) {
            actor.hang = "an open or a close hangs";
            Reopen(!actor.own.load() || actor.OneIn(2) ? actor.own : m_passing);
            return;
        }

        actor.hang = "a call hangs";
        const uint32_t phase = m_phase;
        const uint32_t choice = actor.Below(m_standing.size() + 2);
        const bool standing = choice < m_standing.size();
        const bool passing = choice == m_standing.size();
        const LabelledHandle handle =
            standing ? m_standing[choice] : (passing ? m_passing : actor.own).load();

        const PfwStatus status = Call(actor, handle, !standing);
        if (status == PFW_OK || (passing && status == PFW_ERR_INVALID_HANDLE))
            return;
        if (standing && phase == m_phase && phase % 2 == 0)
            g_ledger.Fault("a call failed on a sound connection", status);
        g_ledger.Expect("a call", status, {PFW_ERR_CONNECTION, PFW_ERR_NOT_RUNNING, PFW_ERR_TIMEOUT});

        // Calls that fail at once would crowd out the reconnection.
        Sleep(1);
    }

    static PfwStatus Call(Actor& actor, LabelledHandle handle, bool mayLeaveIds)
    {
        if (actor.OneIn(10)) {
            const bool on = !actor.OneIn(3);
            return mayLeaveIds && actor.OneIn(2) ? SubscribeToIds(handle, on) : SubscribeToAsks(handle, on);
        }
        if (actor.OneIn(3))
            return FetchRule(handle);
        return SendTicket(handle, (actor.OneIn(6) ? Remote::kTicketWantsIds : 0) |
                                      (actor.OneIn(6) ? Remote::kTicketWantsAsk : 0));
    }

    static void Reopen(std::atomic<LabelledHandle>& place)
    {
        LabelledHandle opened;
        g_ledger.Expect(
            "an open", Open(opened),
            {PFW_OK, PFW_ERR_NOT_RUNNING, PFW_ERR_CREATE_FAILED, PFW_ERR_CONNECTION, PFW_ERR_TIMEOUT});
        if (opened)
            Replace(place, opened);
    }

    static void Replace(std::atomic<LabelledHandle>& place, LabelledHandle handle)
    {
        if (const LabelledHandle old = place.exchange(handle))
            g_ledger.Expect("a close", Close(old), {PFW_OK, PFW_ERR_CONNECTION, PFW_ERR_TIMEOUT});
    }

    // Breaks keep pace with the calls. They come in bursts, so that some fall into a reconnection.
    void Disturb(Actor& actor)
    {
        if (uint64_t{g_ledger.calls} * m_goal.breaks <= uint64_t{g_ledger.breaks} * m_goal.calls) {
            Sleep(1);
            return;
        }
        ++m_phase;
        actor.hang = "the service hangs";
        for (uint32_t left = actor.Below(3) + 1; left != 0; --left)
            Break(actor);

        actor.hang = "a call hangs after a break";
        for (const LabelledHandle handle : m_standing) {
            if (!Eventually([&] { return IsSubscribedAtService(handle); }))
                g_ledger.Fault("a handle did not come back with its subscription", handle.number);
        }
        ++m_phase;
    }

    void Break(Actor& actor)
    {
        constexpr uint32_t kLongestPauseMs = 10;
        if (actor.OneIn(2)) {
            m_service.Do(Command::DropConnections);
        } else {
            m_service.Do(actor.OneIn(2) ? Command::Stop : Command::Crash);
            Sleep(actor.Below(kLongestPauseMs));
            m_service.Do(Command::Start);
        }
        ++g_ledger.breaks;
        Sleep(actor.Below(kLongestPauseMs));
    }

    Remote::ServiceProcess& m_service;
    const SoakCounts m_goal;
    const Clock::time_point m_deadline;

    std::array<LabelledHandle, 2> m_standing; // shared, and open throughout
    std::atomic<LabelledHandle> m_passing;    // shared, and closed under its users
    std::atomic<uint32_t> m_phase = 0;        // odd from a break until the standing handles are back
    std::array<Actor, kCallers + 1> m_actors; // the last one makes the breaks
};

// Windows Sockets keeps a table as long as the most sockets there have ever been at once, which in a soak is
// a matter of chance.
void GrowSocketTable()
{
    WSADATA data;
    if (WSAStartup(MAKEWORD(2, 2), &data) != 0)
        throw std::runtime_error("cannot start Windows Sockets");
    for (std::array<ZkCommon::Owner<SOCKET, closesocket, -1>, 200> sockets; auto& one : sockets)
        one.Reset(socket(AF_INET, SOCK_STREAM, IPPROTO_TCP));
    WSACleanup();
}

} // namespace

SoakReport RunSoak(const SoakCounts& goal, std::chrono::seconds limit)
{
    const Clock::time_point deadline = Clock::now() + limit;
    Remote::ServiceProcess service;
    GrowSocketTable();

    // Nobody joins the threads of events.
    const size_t threadsAtRest = CountThreads();
    const auto run = [&](const SoakCounts& counts) {
        g_ledger.calls = g_ledger.events = g_ledger.opensAndCloses = g_ledger.breaks = 0;
        Soak(service, counts, deadline).Run();
        if (!Eventually([&] { return CountThreads() == threadsAtRest; }))
            g_ledger.Fault("threads are left", CountThreads() - threadsAtRest);
        return ResourceGauges::Read();
    };
    const ResourceGauges before = run(kWarmUp);
    const ResourceGauges after = run(goal);

    if (const uint32_t faults = service.Do(Command::GetFaultCount))
        g_ledger.Fault("the service got wrong messages", faults);
    return {g_ledger.Counts(), !g_ledger.HasFaults(), before, after};
}
