#pragma once

#include "connection/PfwSocket.h"
#include "connection/ReplySlot.h"
#include "connection/ServiceSettings.h"
#include "connection/WinsockStart.h"
#include "log/Log.h"

class CPfwIpcClient;

// One event on its way from the receive thread to a callback.
struct PfwEventBlock {
    // The connection object may be gone, and another at its address, by the time the event is looked at.
    const CPfwIpcClient* client = nullptr;
    std::uint64_t clientSerial = 0;

    std::weak_ptr<PfwSocket> socket;
    ZkCommon::UniqueModule library; // keeps the event thread's code loaded
    PfwFwEvent event{};
    PfwLocInfo location{};
};

// A handle's link to the service. It outlives its TCP connections: each has a receive thread, and the wait
// thread replaces one that broke. Between Initialize and the destructor any thread may use it.
// docs/maintaining.md tells who joins each thread, and the lock order.
class CPfwIpcClient {
public:
    CPfwIpcClient();
    virtual ~CPfwIpcClient();

    // Waits for the service to be ready, and connects.
    PfwStatus Initialize(const PfwIpcTiming& timing = {});

    // Call once the handle is in the container: a break before that found no handle to reconnect.
    void OnRegistered();

    // Sends `request` and waits for the reply, which may come together with a failure.
    PfwStatus CallPfwService(PfwMessage& request, PfwMessage& pRetParam);

    // Sends the answer to an ask event, unless the connection that the event came on is gone.
    void SendAnswer(PfwMessage& answer, const std::weak_ptr<PfwSocket>& eventSocket);

    // Ends reconnection and makes all calls fail, waiting or later. True for the first caller only, who may
    // then SendCloseRequest and must Finalize.
    bool BeginClose();
    PfwStatus SendCloseRequest(PfwMessage& request, PfwMessage& pRetParam);
    bool IsClosing() const { return m_finalizing; }

    // Ends the connection and its threads. The events stay until the destructor, as calls may still be
    // on their way out.
    void Finalize();

    std::uint64_t Serial() const { return m_serial; }

private:
    enum class CallKind { Ordinary, Close };

    bool CreateEvents();
    PfwStatus SocketInitialize();
    PfwStatus SocketFinalize();
    std::shared_ptr<PfwSocket> CurrentSocket();
    bool IsConnected();
    static bool IsServiceGone();
    static void Join(ZkCommon::UniqueHandle& thread);
    static PfwStatus SocketFailure(const char* operation, int error, LogSite site = LogSite::Here());

    PfwStatus Call(CallKind kind, PfwMessage& request, PfwMessage& pRetParam);
    PfwStatus SendAndAwait(CallKind kind, PfwMessage& request, PfwMessage& pRetParam);

    // For a call whose service died: waits for its time-out or the service's return. False at a close.
    bool SitOutAbsence(ULONGLONG deadline);

    static unsigned __stdcall WaitThread(void* client);
    void ReconnectOnSignals();
    bool AwaitReasonToReconnect();
    void ReconnectWhileServiceRuns(std::optional<ULONGLONG>& connectedAttemptBegan);

    static unsigned __stdcall ReceiveThread(void* client);
    bool ReceiveMessage(const std::shared_ptr<PfwSocket>& socket);
    bool ReceiveReply(PfwSocket& socket, const PfwParamHeader& header);
    bool ReceiveEvent(const std::shared_ptr<PfwSocket>& socket);
    void OnConnectionEnded(int socketError);

    // These two need the handle container, and are defined beside it.
    PfwStatus SocketReInitialize();
    static unsigned __stdcall EventSendThread(void* eventBlock);

    // First, so that it ends after the last socket.
    std::optional<WinsockStart> m_winsock;

    const std::uint64_t m_serial;
    PfwIpcTiming m_timing;
    DWORD m_ipcTimeout = 0;
    std::atomic<bool> m_finalizing = false;

    ZkCommon::UniqueHandle m_quitEvent;
    ZkCommon::UniqueHandle m_reInitEvent;
    ZkCommon::UniqueHandle m_serviceStartedEvent;
    ZkCommon::UniqueHandle m_waitThread;
    std::atomic<DWORD> m_waitThreadId = 0;
    ZkCommon::UniqueHandle m_receiveThread;

    // Held from a request's send to its outcome, and for the send of an answer.
    ZkCommon::Synchronize::CriticalSection m_callLock;
    ReplySlot m_replySlot;

    ZkCommon::Synchronize::CriticalSection m_socketLock;
    std::shared_ptr<PfwSocket> m_socket;
};
