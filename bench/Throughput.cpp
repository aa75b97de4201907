#include "Throughput.h"

#include "Client.h"
#include "Floor.h"

#include <cstdio>
#include <future>

using Clock = std::chrono::steady_clock;

namespace {

constexpr int kTurns = 10;
constexpr std::chrono::milliseconds kTurn{200};
constexpr int kMostCallsInATurn = 100'000;

// Each thread keeps its own time, which leaves its start out of the figure.
double CallsPerSecond(auto& callers)
{
    std::vector<std::future<double>> rates;
    for (auto& caller : callers) {
        rates.push_back(std::async(std::launch::async, [&caller] {
            const Clock::time_point start = Clock::now();
            int calls = 0;
            do
                caller.Get();
            while (++calls < kMostCallsInATurn && Clock::now() - start < kTurn);
            return calls / std::chrono::duration<double>(Clock::now() - start).count();
        }));
    }
    double total = 0;
    for (std::future<double>& rate : rates)
        total += rate.get();
    return total;
}

} // namespace

void PrintThroughput(uint16_t echoPort)
{
    std::printf("\nCalls of a getter per second.\nhandles | library |   floor | share\n");
    for (const int handles : {1, 4, 8}) {
        const std::vector<Client> clients(handles);
        std::vector<Floor> floors;
        for (int i = 0; i < handles; ++i)
            floors.emplace_back(echoPort);

        double library = 0, floor = 0;
        for (int turn = 0; turn < kTurns; ++turn) {
            library += CallsPerSecond(clients) / kTurns;
            floor += CallsPerSecond(floors) / kTurns;
        }
        std::printf("%7d | %7.0f | %7.0f | %4.0f%%\n", handles, library, floor, 100 * library / floor);
        std::fflush(stdout);
    }
}
