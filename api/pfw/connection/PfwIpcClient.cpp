// Setting the connection up, keeping it up, and tearing it down.
#include "connection/PfwIpcClient.h"

#include "ServicePresence.h"
#include "connection/CatchAll.h"
#include "security/DefSecAttr.h"
#include "system/ObjectName.h"
#include "system/StartThread.h"

using ZkCommon::Synchronize::SingleLock;

namespace {

std::atomic<std::uint64_t> g_nextSerial = 1;

// Any user may wait for the service's start, but only the service may announce it.
HANDLE OpenServiceStartedEvent()
{
    DefSecAttr attributes(DefSecAttr::Users::MayOnlyWait);
    const std::wstring name = MakeGlobalObjectName(L"ZkPfwEventSrvExec");
    return CreateEventExW(attributes.Get(), name.c_str(), CREATE_EVENT_MANUAL_RESET, SYNCHRONIZE);
}

} // namespace

CPfwIpcClient::CPfwIpcClient() : m_serial(g_nextSerial++) {}

CPfwIpcClient::~CPfwIpcClient()
{
    Finalize();
}

PfwStatus CPfwIpcClient::Initialize(const PfwIpcTiming& timing)
{
    m_timing = timing;
    if (const int error = m_winsock.emplace().Error())
        LogError("Failure in WSAStartup : WSAGetLastError(%d)", error);

    if (!WaitForServiceReady(m_timing))
        return PFW_ERR_NOT_RUNNING;

    PfwStatus status = PFW_ERR_CREATE_FAILED;
    if (CreateEvents()) {
        m_ipcTimeout = ReadIpcTimeout(m_timing);
        m_waitThread = ZkCommon::StartThread(WaitThread, this);
        if (m_waitThread)
            status = SocketInitialize();
        else
            LogError("Can't create wait thread");
    }
    if (status != PFW_OK)
        Finalize();
    return status;
}

bool CPfwIpcClient::CreateEvents()
{
    m_quitEvent.Reset(CreateEventW(nullptr, TRUE, FALSE, nullptr));
    if (!m_quitEvent) {
        LogError("Can't create event - Quit event");
        return false;
    }
    m_reInitEvent.Reset(CreateEventW(nullptr, FALSE, FALSE, nullptr));
    if (!m_reInitEvent) {
        LogError("Can't create event - ReInit event");
        return false;
    }
    if (!m_replySlot.CreateEvents())
        return false;
    m_serviceStartedEvent.Reset(OpenServiceStartedEvent());
    if (!m_serviceStartedEvent) {
        LogTrace("Can't open event - ZK_PFW_EVENT_API_SRV");
        return false;
    }
    return true;
}

void CPfwIpcClient::OnRegistered()
{
    if (!IsConnected() && IsPfwServiceRunning() == PFW_OK)
        SetEvent(m_reInitEvent.Get());
}

bool CPfwIpcClient::BeginClose()
{
    if (m_finalizing.exchange(true))
        return false;
    if (m_quitEvent)
        SetEvent(m_quitEvent.Get());
    Join(m_waitThread);
    return true;
}

void CPfwIpcClient::Finalize()
{
    LogTrace("CPfwIpcClient::Finalize Enter");
    BeginClose();
    SocketFinalize();
    Join(m_receiveThread);
    LogTrace("CPfwIpcClient::Finalize Return");
}

PfwStatus CPfwIpcClient::SocketInitialize()
{
    LogTrace("SocketInitialize Enter");
    const std::uint16_t port = WaitForIpcPort(m_timing, m_quitEvent.Get());
    m_lastPortTried = port;
    if (port == 0) {
        LogError("PFW Service is not running");
        return PFW_ERR_NO_IPC_PORT;
    }

    auto socket = std::make_shared<PfwSocket>();
    if (!socket->Create())
        return SocketFailure("socket", WSAGetLastError());
    if (!socket->Connect(port, m_quitEvent.Get(), m_ipcTimeout))
        return SocketFailure("connect", WSAGetLastError());

    m_replySlot.Restart();
    {
        SingleLock lock(m_socketLock);
        m_socket = std::move(socket);
    }
    m_receiveThread = ZkCommon::StartThread(ReceiveThread, this);
    if (!m_receiveThread) {
        LogError("Can't create receive thread");
        SocketFinalize();
        m_replySlot.Fail(WSAECONNABORTED);
        return PFW_ERR_CREATE_FAILED;
    }
    LogTrace("SocketInitialize Return");
    return PFW_OK;
}

PfwStatus CPfwIpcClient::SocketFinalize()
{
    SingleLock lock(m_socketLock);
    LogTrace("SocketFinalize Enter");
    if (m_socket)
        m_socket->Break();
    m_socket.reset();
    LogTrace("SocketFinalize Return");
    return PFW_OK;
}

std::shared_ptr<PfwSocket> CPfwIpcClient::CurrentSocket()
{
    SingleLock lock(m_socketLock);
    return m_socket;
}

bool CPfwIpcClient::IsConnected()
{
    const auto socket = CurrentSocket();
    return socket && !socket->IsBroken();
}

void CPfwIpcClient::Join(ZkCommon::UniqueHandle& thread)
{
    if (thread)
        WaitForSingleObject(thread.Get(), INFINITE);
    thread.Reset();
}

PfwStatus CPfwIpcClient::SocketFailure(const char* operation, int error, LogSite site)
{
    LogError({"Failure in %s : WSAGetLastError(%d)", site}, operation, error);
    return PFW_ERR_CONNECTION;
}

unsigned __stdcall CPfwIpcClient::WaitThread(void* client)
{
    static_cast<CPfwIpcClient*>(client)->ReconnectOnSignals();
    return 0;
}

void CPfwIpcClient::ReconnectOnSignals()
{
    m_waitThreadId = GetCurrentThreadId();
    unsigned failuresInARow = 0;
    bool leftUnconnected = false;
    while (AwaitReasonToReconnect(leftUnconnected)) {
        // Each attempt ties up a local port for minutes, and a service that refuses asks for the next at
        // once.
        if (failuresInARow > 1 && !Pause(m_timing, m_quitEvent.Get()))
            return;
        const PfwStatus status = CatchAll([this] { return SocketReInitialize(); });
        failuresInARow = status == PFW_OK ? 0 : failuresInARow + 1;

        // An attempt counts as a success even when the service went while it renewed the subscriptions.
        leftUnconnected = status != PFW_OK || !IsConnected();
    }
}

bool CPfwIpcClient::AwaitReasonToReconnect(bool mayHaveMissedStart)
{
    enum : DWORD { Quit = WAIT_OBJECT_0, ServiceStarted, ReInit };
    const HANDLE signals[] = {m_quitEvent.Get(), m_serviceStartedEvent.Get(), m_reInitEvent.Get()};

    for (DWORD timeout = mayHaveMissedStart ? m_timing.pause : INFINITE;; timeout = INFINITE) {
        switch (WaitForMultipleObjects(std::size(signals), signals, FALSE, timeout)) {
        case ServiceStarted:
        case ReInit:
            if (!IsConnected())
                return true;
            // The start signal should be a pulse, but one left standing must not keep this thread busy.
            if (WaitForSingleObject(m_serviceStartedEvent.Get(), 0) == WAIT_OBJECT_0)
                Pause(m_timing, m_quitEvent.Get());
            break;
        case WAIT_TIMEOUT:
            // A pulse reaches only a thread that waits. A new port shows that one came during the attempt.
            if (const std::uint16_t port = ReadIpcPort();
                port != 0 && port != m_lastPortTried && !IsConnected())
                return true;
            break;
        case Quit:
        default:
            return false;
        }
    }
}
