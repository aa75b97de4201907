// The sending side of CPfwIpcClient.
#include "ServicePresence.h"
#include "connection/MagicEx.h"
#include "connection/PfwIpcClient.h"

#include <algorithm>

using ZkCommon::Synchronize::SingleLock;

namespace {

bool Sign(PfwMessage& message, PfwSocket* socket)
{
    PfwParamHeader& header = message.Header();
    header.magic = kClientMagic;
    return MagicExApi(header.magicEx, sizeof header.magicEx, socket);
}

} // namespace

PfwStatus CPfwIpcClient::CallPfwService(PfwMessage& request, PfwMessage& pRetParam)
{
    return Call(CallKind::Ordinary, request, pRetParam);
}

PfwStatus CPfwIpcClient::SendCloseRequest(PfwMessage& request, PfwMessage& pRetParam)
{
    return Call(CallKind::Close, request, pRetParam);
}

PfwStatus CPfwIpcClient::Call(CallKind kind, PfwMessage& request, PfwMessage& pRetParam)
{
    LogTrace("CallPfwService Enter");
    PfwStatus status = SendAndAwait(kind, request, pRetParam);
    if (pRetParam && pRetParam.Header().result == PFW_ERR_INVALID_HANDLE) {
        LogTrace("Return invalid handle, maybe connection is broken.");
        status = PFW_ERR_CONNECTION;
    }
    LogTrace("CallPfwService Return (%d)", status);
    return status;
}

PfwStatus CPfwIpcClient::SendAndAwait(CallKind kind, PfwMessage& request, PfwMessage& pRetParam)
{
    std::optional<SingleLock> lock(std::in_place, m_callLock);

    HANDLE cancel = nullptr;
    DWORD timeout = m_ipcTimeout;
    if (kind == CallKind::Ordinary) {
        if (IsClosing())
            return PFW_ERR_CONNECTION;
        cancel = m_quitEvent.Get();
    } else if (m_replySlot.IsReplyOverdue()) {
        // The service may be stuck in that other request, and closing is how a caller gets away from it.
        timeout = std::min(timeout, m_timing.closeGrace);
    }

    {
        const auto socket = CurrentSocket();
        if (!Sign(request, socket.get()))
            return PFW_ERR_CONNECTION;

        // Armed first: a break from here on either fails the send or finds the call waiting.
        request.Header().sequence = m_replySlot.Arm();
        if (!socket->Send(request.Bytes(), cancel, timeout)) {
            const int error = WSAGetLastError();
            m_replySlot.Disarm();
            return SocketFailure("send", error);
        }
    }

    const ULONGLONG deadline = GetTickCount64() + timeout;
    ReplySlot::Result result = m_replySlot.Await(cancel, timeout);
    lock.reset();

    switch (result.outcome) {
    case ReplySlot::Outcome::Replied:
        pRetParam = std::move(result.reply);
        return PFW_OK;
    case ReplySlot::Outcome::TimedOut:
        return PFW_ERR_TIMEOUT;
    case ReplySlot::Outcome::Broken:
        LogError("Recv failed.");
        return SocketFailure("recv", result.socketError);
    case ReplySlot::Outcome::ServiceGone:
        if (SitOutAbsence(deadline))
            return PFW_ERR_TIMEOUT;
        break;
    case ReplySlot::Outcome::Cancelled:
        break;
    }
    return SocketFailure("recv", WSA_OPERATION_ABORTED);
}

// No reconnection could end this wait for the open request of a handle that is not registered yet.
bool CPfwIpcClient::SitOutAbsence(ULONGLONG deadline)
{
    // The wait thread learns of the return from the start pulse, and polls nothing meanwhile.
    if (GetCurrentThreadId() == m_waitThreadId)
        return true;

    while (GetTickCount64() < deadline && IsPfwServiceRunning() != PFW_OK) {
        if (!Pause(m_timing, m_quitEvent.Get()))
            return false;
    }
    return true;
}

void CPfwIpcClient::SendAnswer(PfwMessage& answer, const std::weak_ptr<PfwSocket>& eventSocket)
{
    SingleLock lock(m_callLock);
    const auto socket = eventSocket.lock();
    if (!socket || IsClosing())
        SocketFailure("send", WSAENOTCONN);
    else if (Sign(answer, socket.get()) && !socket->Send(answer.Bytes(), m_quitEvent.Get(), m_ipcTimeout))
        SocketFailure("send", WSAGetLastError());
}
