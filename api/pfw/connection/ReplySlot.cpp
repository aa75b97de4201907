#include "connection/ReplySlot.h"

#include "log/Log.h"

#include <algorithm>

using ZkCommon::Synchronize::SingleLock;

bool ReplySlot::CreateEvents()
{
    m_receiveEvent.Reset(CreateEventW(nullptr, FALSE, FALSE, nullptr));
    if (!m_receiveEvent) {
        LogError("Can't create event - Receive event");
        return false;
    }
    m_receiveFailEvent.Reset(CreateEventW(nullptr, FALSE, FALSE, nullptr));
    if (!m_receiveFailEvent) {
        LogError("Can't create event = Receive fail event");
        return false;
    }
    return true;
}

std::uint32_t ReplySlot::Arm()
{
    SingleLock lock(m_replyLock);

    // The room is taken now, so that giving up later cannot fail.
    m_expired.reserve(m_expired.size() + 1);

    // A call given up within this tick has the same number, and its entry would drop this call's reply.
    m_sequence = GetTickCount();
    while (std::ranges::count(m_expired, m_sequence) != 0)
        ++m_sequence;

    m_waiting = true;
    m_result.reset();
    return m_sequence;
}

ReplySlot::Result ReplySlot::Await(HANDLE cancel, DWORD timeout)
{
    const HANDLE events[] = {m_receiveEvent.Get(), m_receiveFailEvent.Get(), cancel};
    for (;;) {
        const DWORD woken = WaitForMultipleObjects(cancel ? 3 : 2, events, FALSE, timeout);

        SingleLock lock(m_replyLock);
        if (m_result)
            return *std::exchange(m_result, std::nullopt);

        // Left over from an earlier call, and so seen at the very start of the time-out.
        if (woken == WAIT_OBJECT_0 || woken == WAIT_OBJECT_0 + 1)
            continue;

        m_waiting = false;
        m_expired.push_back(m_sequence);
        return {woken == WAIT_TIMEOUT ? Outcome::TimedOut : Outcome::Cancelled};
    }
}

void ReplySlot::Disarm()
{
    SingleLock lock(m_replyLock);
    m_waiting = false;
    m_result.reset();
}

void ReplySlot::Deliver(PfwMessage reply)
{
    {
        SingleLock lock(m_replyLock);
        const std::uint32_t sequence = reply.Header().sequence;
        if (const auto entry = std::ranges::find(m_expired, sequence); entry != m_expired.end()) {
            m_expired.erase(entry);
            LogTrace("This API has already expired");
            return;
        }
        if (!Settle({Outcome::Replied, std::move(reply)}))
            return;
    }
    SetEvent(m_receiveEvent.Get());
}

void ReplySlot::Fail(int socketError, Outcome outcome)
{
    SingleLock lock(m_replyLock);
    if (Settle({outcome, {}, socketError}))
        SetEvent(m_receiveFailEvent.Get());
}

void ReplySlot::Restart()
{
    SingleLock lock(m_replyLock);
    m_expired.clear();
}

bool ReplySlot::IsReplyOverdue()
{
    SingleLock lock(m_replyLock);
    return !m_expired.empty();
}

bool ReplySlot::Settle(Result result)
{
    if (!std::exchange(m_waiting, false))
        return false;
    m_result = std::move(result);
    return true;
}
