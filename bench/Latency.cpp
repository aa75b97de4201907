#include "Latency.h"

#include "Client.h"
#include "Floor.h"
#include "standins/remote/Script.h"
#include "support/Eventually.h"

#include <atomic>
#include <cstdio>
#include <functional>

using Clock = std::chrono::steady_clock;
using Microseconds = std::chrono::duration<double, std::micro>;

namespace {

constexpr int kWarmUpSamples = 50;
constexpr int kSamples = 3000;

// The two sides take turns, so that a change in the machine's load meets both. A turn has many samples, or
// what the receive thread does after a reply would be charged to the floor.
constexpr int kSamplesInATurn = 50;
constexpr std::chrono::seconds kLongestSeries{60};
constexpr double kAim = 1.25;

// What a delayed acknowledgement costs.
constexpr std::chrono::milliseconds kStall{40};

using Sampler = std::function<Microseconds()>;

Sampler Timed(auto work)
{
    return [work] {
        const Clock::time_point start = Clock::now();
        work();
        return Clock::now() - start;
    };
}

struct Summary {
    explicit Summary(std::vector<Microseconds> times)
    {
        std::ranges::sort(times);
        median = times[times.size() / 2].count();
        percentile99 = times[times.size() * 99 / 100].count();
        stalls = static_cast<int>(times.end() - std::ranges::lower_bound(times, Microseconds(kStall)));
    }

    double median;
    double percentile99;
    int stalls;
};

void Compare(const char* name, const Sampler& sampleCall, const Sampler& sampleFloor)
{
    for (int i = 0; i < kWarmUpSamples; ++i) {
        sampleCall();
        sampleFloor();
    }
    std::vector<Microseconds> callTimes, floorTimes;
    const Clock::time_point deadline = Clock::now() + kLongestSeries;
    do {
        std::generate_n(std::back_inserter(callTimes), kSamplesInATurn, std::cref(sampleCall));
        std::generate_n(std::back_inserter(floorTimes), kSamplesInATurn, std::cref(sampleFloor));
    } while (callTimes.size() < kSamples && Clock::now() < deadline);

    const Summary call(callTimes), floor(floorTimes);
    const double ratio = call.median / floor.median;
    std::printf("%-22s %7zu | %7.0f %7.0f %6d | %7.0f %7.0f %6d | %5.2f%s\n", name, callTimes.size(),
                call.median, call.percentile99, call.stalls, floor.median, floor.percentile99, floor.stalls,
                ratio, ratio > kAim ? "  above the aim" : "");
    std::fflush(stdout);
}

// From the return of an ask event's callback to the first reply that counts its answer.
class AnswerSampler {
public:
    explicit AnswerSampler(const Client& client) : m_client(client), m_answers(client.Get())
    {
        Check(zkPfwApfEnableEvent(client.Handle(), OnAsk, nullptr));
    }

    Microseconds operator()()
    {
        s_decidedAt = Clock::time_point();
        Check(zkPfwIdsSetState(m_client.Handle(), Remote::kTicketWantsAsk) - Remote::kTicketWantsAsk);
        ++m_answers;

        // Waking up from a wait would count against the library.
        Poll([] { return s_decidedAt.load() != Clock::time_point(); });
        Poll([this] { return m_client.Get() == m_answers; });
        return Clock::now() - s_decidedAt.load();
    }

private:
    static PfwDword OnAsk(PfwWord, const PfwApfAskInfo* info, void*)
    {
        s_decidedAt = Clock::now();
        return Remote::DecisionFor(info->Subject);
    }

    static void Poll(auto condition)
    {
        for (const Clock::time_point deadline = Clock::now() + kPatience; !condition(); SwitchToThread()) {
            if (Clock::now() > deadline)
                throw std::runtime_error("an ask event was not answered");
        }
    }

    static inline std::atomic<Clock::time_point> s_decidedAt;

    const Client& m_client;
    PfwDword m_answers;
};

} // namespace

void PrintLatencies(uint16_t echoPort)
{
    const Client client;
    Floor floor(echoPort);
    PfwRule rule{};

    std::printf("Microseconds for one call. The aim is a median of at most %.2f times the floor's, and no "
                "stall (%d ms).\n",
                kAim, static_cast<int>(kStall.count()));
    std::printf("%30s | %-22s | %-22s |\n", "", "library", "floor");
    std::printf("%30s |  median     99%% stalls |  median     99%% stalls | ratio\n", "samples");
    Compare("getter", Timed([&] { client.Get(); }), Timed([&] { floor.Get(); }));
    Compare("rule addition", Timed([&] { Check(zkPfwRulAdd(client.Handle(), 1, 1, &rule)); }),
            Timed([&] { floor.AddRule(); }));
    Compare("ask answer, then call", AnswerSampler(client), Timed([&] { floor.AnswerAndGet(); }));
}
