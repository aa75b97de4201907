#pragma once

#include <cstddef>
#include <ostream>

// What this process holds. Take the first reading after one round of the work under test, since the system
// keeps some of what it sets up on first use, and take each while the other threads are at rest: counting
// the TLS slots takes them all for a moment. Eventually sleeps with Sleep, not through the toolchain's thread
// library, which keeps a record for good on the first such sleep of a thread that it did not start.
struct ResourceGauges {
    static ResourceGauges Read();

    std::size_t freeTlsSlots;
    std::size_t heapBytes; // in use, over all heaps
    std::size_t kernelHandles;
    std::size_t threads;

    bool operator==(const ResourceGauges&) const = default;
};

std::ostream& operator<<(std::ostream& out, const ResourceGauges& gauges);

std::size_t CountFreeTlsSlots();
std::size_t CountHeapBytes();
std::size_t CountKernelHandles();
std::size_t CountThreads();
