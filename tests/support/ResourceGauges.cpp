#include "support/ResourceGauges.h"

#include "base/Owner.h"

#include <tlhelp32.h>

#include <algorithm>
#include <stdexcept>
#include <vector>

ResourceGauges ResourceGauges::Read()
{
    // The heap comes last, because the first use of another gauge may leave something on it.
    ResourceGauges gauges{};
    gauges.freeTlsSlots = CountFreeTlsSlots();
    gauges.kernelHandles = CountKernelHandles();
    gauges.threads = CountThreads();
    gauges.heapBytes = CountHeapBytes();
    return gauges;
}

std::ostream& operator<<(std::ostream& out, const ResourceGauges& gauges)
{
    return out << gauges.freeTlsSlots << " free TLS slots, " << gauges.heapBytes << " heap bytes, "
               << gauges.kernelHandles << " handles, " << gauges.threads << " threads";
}

std::size_t CountFreeTlsSlots()
{
    std::vector<DWORD> slots;
    for (DWORD slot; (slot = TlsAlloc()) != TLS_OUT_OF_INDEXES;)
        slots.push_back(slot);
    std::ranges::for_each(slots, TlsFree);
    return slots.size();
}

std::size_t CountHeapBytes()
{
    constexpr DWORD kMaxHeaps = 256;
    HANDLE heaps[kMaxHeaps];
    const DWORD count = GetProcessHeaps(kMaxHeaps, heaps);
    if (count == 0 || count > kMaxHeaps)
        throw std::runtime_error("cannot list the heaps");

    std::size_t bytes = 0;
    for (DWORD i = 0; i < count; ++i) {
        HeapLock(heaps[i]);
        for (PROCESS_HEAP_ENTRY entry{}; HeapWalk(heaps[i], &entry);) {
            if (entry.wFlags & PROCESS_HEAP_ENTRY_BUSY)
                bytes += entry.cbData;
        }
        HeapUnlock(heaps[i]);
    }
    return bytes;
}

// Under Wine, GetProcessHandleCount is of no use, and asking for the list of all handles can crash the server
// while another process starts. Handles are small multiples of 4 that are soon reused, so each can be tried.
std::size_t CountKernelHandles()
{
    constexpr std::uintptr_t kStep = 4;
    constexpr std::size_t kLongestGap = 2048;
    std::size_t count = 0;
    for (std::uintptr_t value = kStep, gap = 0; gap < kLongestGap; value += kStep) {
        DWORD flags = 0;
        const bool open = GetHandleInformation(reinterpret_cast<HANDLE>(value), &flags);
        count += open;
        gap = open ? 0 : gap + 1;
    }
    return count;
}

std::size_t CountThreads()
{
    const ZkCommon::UniqueFile snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0));
    if (!snapshot)
        throw std::runtime_error("cannot list the threads");

    std::size_t count = 0;
    THREADENTRY32 entry{};
    entry.dwSize = sizeof entry;
    for (BOOL more = Thread32First(snapshot.Get(), &entry); more; more = Thread32Next(snapshot.Get(), &entry))
        count += entry.th32OwnerProcessID == GetCurrentProcessId();
    return count;
}
