#pragma once

#include "ZkPfwTypes.h"

#include <atomic>
#include <cstdint>
#include <initializer_list>
#include <ostream>

// What a soak must get done at least, or has got done. Only what succeeded counts.
struct SoakCounts {
    uint32_t calls;
    uint32_t events;
    uint32_t opensAndCloses;
    uint32_t breaks;
};

std::ostream& operator<<(std::ostream& out, const SoakCounts& counts);

// The progress and the faults of a soak, for all its threads. It keeps nothing on the heap, which is under
// watch, so a fault is printed at once.
class SoakLedger {
public:
    std::atomic<uint32_t> calls = 0;
    std::atomic<uint32_t> events = 0;
    std::atomic<uint32_t> opensAndCloses = 0;
    std::atomic<uint32_t> breaks = 0;

    SoakCounts Counts() const { return {calls, events, opensAndCloses, breaks}; }
    bool HasReached(const SoakCounts& goal) const;

    void Fault(const char* what, long long value);
    bool HasFaults() const { return m_faulty; }

    // Any other status is a fault.
    void Expect(const char* what, PfwStatus status, std::initializer_list<PfwStatus> allowed);

private:
    std::atomic<bool> m_faulty = false;
};
