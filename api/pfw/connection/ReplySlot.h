#pragma once

#include "base/Owner.h"
#include "base/Synchronize.h"
#include "wire/PfwMessage.h"

#include <optional>
#include <vector>

// Where the receive thread meets the one call in flight. The first outcome of a call stands. The events
// only wake the caller, who then reads the outcome under the lock, so none is lost and none needs a reset.
class ReplySlot {
public:
    enum class Outcome { Replied, Broken, ServiceGone, TimedOut, Cancelled };

    struct Result {
        Outcome outcome;
        PfwMessage reply{};
        int socketError = 0;
    };

    // Logs what it could not create.
    bool CreateEvents();

    // For the calling thread: Arm before the send, which gives the request's sequence number; then Await, or
    // Disarm when the send failed. A call that stops waiting leaves its number behind, to drop its late
    // reply.
    std::uint32_t Arm();
    Result Await(HANDLE cancel, DWORD timeout);
    void Disarm();

    // For the receive thread.
    void Deliver(PfwMessage reply);
    void Fail(int socketError, Outcome outcome = Outcome::Broken);

    // For a new connection, which no earlier request will be answered on.
    void Restart();

    bool IsReplyOverdue();

private:
    // Under the lock. False when no call waits.
    bool Settle(Result result);

    ZkCommon::UniqueHandle m_receiveEvent;
    ZkCommon::UniqueHandle m_receiveFailEvent;

    ZkCommon::Synchronize::CriticalSection m_replyLock;
    bool m_waiting = false;
    std::uint32_t m_sequence = 0;
    std::optional<Result> m_result;
    std::vector<std::uint32_t> m_expired;
};
