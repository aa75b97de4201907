#include "handles/Subscriptions.h"

using ZkCommon::Synchronize::SingleLock;

namespace {

bool Covers(PfwEventMask mask, PfwEventMask events)
{
    return events != 0 && (mask & events) == events;
}

} // namespace

void Subscriptions::Store(PfwEventMask mask, Pair pair)
{
    SingleLock lock(m_pairLock);
    for (std::size_t i = 0; i < m_pairs.size(); ++i) {
        if (Covers(mask, kSubscriptionMasks[i]))
            m_pairs[i] = pair;
    }
}

Subscriptions::Pair Subscriptions::Find(PfwEventMask events)
{
    SingleLock lock(m_pairLock);
    for (std::size_t i = 0; i < m_pairs.size(); ++i) {
        if (Covers(kSubscriptionMasks[i], events))
            return m_pairs[i];
    }
    return {};
}
