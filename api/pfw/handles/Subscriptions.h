#pragma once

#include "ZkPfwTypes.h"
#include "base/Synchronize.h"

#include <array>

// Stands for the callback type of any family; it is cast back before the call.
using PfwEventCallback = void (*)();

constexpr PfwEventMask kApfEvents = PFW_EVENT_APF_ASK | PFW_EVENT_APF_NOTIFY;

// The events of each pair that a handle stores, in the order in which a reconnection subscribes them.
constexpr std::array<PfwEventMask, 17> kSubscriptionMasks{
    0x1,           0x2,           0x4,           0x8,           0x10,         0x20,
    0x40,          0x80,          0x1000,        0x2000,        0x80000000,   kApfEvents,
    PFW_EVENT_IDS, PFW_EVENT_IPC, PFW_EVENT_NIC, PFW_EVENT_LOC, PFW_EVENT_GSS};

// A handle's callbacks. A pair goes in and out as one, so a callback never meets another's context.
class Subscriptions {
public:
    struct Pair {
        PfwEventCallback callback = nullptr;
        void* context = nullptr;
    };

    // Replaces every pair whose events are all in `mask`.
    void Store(PfwEventMask mask, Pair pair);

    // The pair that covers all of `events`; empty when there is none.
    Pair Find(PfwEventMask events);

private:
    ZkCommon::Synchronize::CriticalSection m_pairLock;
    std::array<Pair, kSubscriptionMasks.size()> m_pairs;
};
