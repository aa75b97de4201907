// The receiving side of CPfwIpcClient. It never takes the call lock, so a waiting call can always be ended.
#include "connection/PfwIpcClient.h"

#include "connection/CatchAll.h"
#include "system/StartThread.h"
#include "wire/PfwEvents.h"

namespace {

// One more hold on the module that contains this code.
ZkCommon::UniqueModule HoldThisLibrary()
{
    ZkCommon::UniqueModule library;
    GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS,
                       reinterpret_cast<const wchar_t*>(&HoldThisLibrary), library.Put());
    return library;
}

} // namespace

unsigned __stdcall CPfwIpcClient::ReceiveThread(void* client)
{
    auto& self = *static_cast<CPfwIpcClient*>(client);
    LogTrace("Enter ReceiveThread");

    int socketError = WSAECONNABORTED;
    CatchAll([&] {
        const auto socket = self.CurrentSocket();
        while (socket && self.ReceiveMessage(socket)) {
        }
        socketError = WSAGetLastError();
        if (socketError == WSA_OPERATION_ABORTED)
            LogNotice(L"Received an exception at select.");
        return PFW_OK;
    });
    self.OnConnectionEnded(socketError);

    LogTrace("Exit ReceiveThread");
    return 0;
}

bool CPfwIpcClient::ReceiveMessage(const std::shared_ptr<PfwSocket>& socket)
{
    PfwParamHeader header;
    if (!socket->Receive(BytesOf(header)))
        return false;

    switch (ClassifyHeader(header, socket->LongestSent())) {
    case PfwIncoming::Reply:
        return ReceiveReply(*socket, header);
    case PfwIncoming::Event:
        return ReceiveEvent(socket);
    case PfwIncoming::BadMagic:
        LogError("Received invalid header");
        return true;
    case PfwIncoming::UnknownKind:
        return true;
    case PfwIncoming::BadLength:
        break;
    }
    WSASetLastError(WSAEMSGSIZE);
    return false;
}

bool CPfwIpcClient::ReceiveReply(PfwSocket& socket, const PfwParamHeader& header)
{
    LogTrace("Received API return");
    PfwMessage reply = PfwMessage::Reply(header);
    if (!reply) {
        WSASetLastError(WSAENOBUFS);
        return false;
    }
    if (!socket.Receive(reply.Payload()))
        return false;
    m_replySlot.Deliver(std::move(reply));
    return true;
}

bool CPfwIpcClient::ReceiveEvent(const std::shared_ptr<PfwSocket>& socket)
{
    LogTrace("Received Event");
    auto block = std::make_unique<PfwEventBlock>();
    block->client = this;
    block->clientSerial = m_serial;
    block->socket = socket;
    if (!socket->Receive(BytesOf(block->event)))
        return false;
    if (HasLocation(block->event) && !socket->Receive(BytesOf(block->location)))
        return false;

    block->library = HoldThisLibrary();
    if (block->library && ZkCommon::StartThread(EventSendThread, block.get()))
        std::ignore = block.release();
    return true;
}

void CPfwIpcClient::OnConnectionEnded(int socketError)
{
    // In this order no restart slips through: the wait thread ignores a start pulse only while the connection
    // looks healthy, and after such a pulse the service is found running here.
    SocketFinalize();
    if (IsClosing()) {
        m_replySlot.Fail(socketError);
    } else if (!IsServiceGone()) {
        m_replySlot.Fail(socketError);
        SetEvent(m_reInitEvent.Get());
    } else {
        m_replySlot.Fail(socketError, ReplySlot::Outcome::ServiceGone);
    }
}
