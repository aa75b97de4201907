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
    if (port == 0) {
        LogError("PFW Service is not running");
        return PFW_ERR_NO_IPC_PORT;
    }

    auto socket = std::make_shared<PfwSocket>();
    if (!socket->Create())
        return SocketFailure("socket", WSAGetLastError());
    if (!socket->Connect(port, m_quitEvent.Get(), m_ipcTimeout)) {
        const int error = WSAGetLastError();
        SocketFinalize();
        return SocketFailure("connect", error);
    }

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

// A look that fails for lack of memory is no proof.
bool CPfwIpcClient::IsServiceGone()
{
    return CatchAll(IsPfwServiceRunning) == PFW_ERR_NOT_RUNNING;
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
    std::optional<ULONGLONG> connectedAttemptBegan;
    while (AwaitReasonToReconnect())
        ReconnectWhileServiceRuns(connectedAttemptBegan);
}

bool CPfwIpcClient::AwaitReasonToReconnect()
{
    enum : DWORD { Quit = WAIT_OBJECT_0, ServiceStarted, ReInit };
    const HANDLE signals[] = {m_quitEvent.Get(), m_serviceStartedEvent.Get(), m_reInitEvent.Get()};

    for (;;) {
        switch (WaitForMultipleObjects(std::size(signals), signals, FALSE, INFINITE)) {
        case ServiceStarted:
            // The start signal should be a pulse, but one left standing must not keep this thread busy.
            if (WaitForSingleObject(m_serviceStartedEvent.Get(), 0) == WAIT_OBJECT_0 &&
                !Pause(m_timing, m_quitEvent.Get()))
                return false;
            if (!IsConnected())
                return true;
            break;
        case ReInit:
            // It may be left over from a failed attempt on a service that has gone since.
            if (!IsConnected() && !IsServiceGone())
                return true;
            break;
        case Quit:
        default:
            return false;
        }
    }
}

// A pulse reaches only a thread that waits for it. The running mutex tells of a start during an attempt or a
// pause, so the look at it comes last before the wait.
void CPfwIpcClient::ReconnectWhileServiceRuns(std::optional<ULONGLONG>& connectedAttemptBegan)
{
    // A service that drops each connection soon after making it would have it rebuilt at once, for ever. So
    // the attempt after one that left the handle connected waits for the pause from that one's start, and its
    // failure is repeated after a pause too. A connection that lasted comes back at once.
    bool paced = false;
    if (connectedAttemptBegan) {
        const ULONGLONG lasted = GetTickCount64() - *connectedAttemptBegan;
        paced = lasted < m_timing.pause;
        if (paced && !Pause(m_timing, m_quitEvent.Get(), static_cast<DWORD>(lasted)))
            return;
    }
    for (bool first = !paced;; first = false) {
        const ULONGLONG began = GetTickCount64();
        // Success says little: the connection may have broken while the subscriptions were renewed.
        const bool hasHandle = CatchAll([this] { return SocketReInitialize(); }) != PFW_ERR_INVALID_HANDLE;
        if (!hasHandle)
            return;
        if (IsConnected()) {
            connectedAttemptBegan = began;
            return;
        }
        // Each attempt ties up a local port for minutes.
        if (!first && !Pause(m_timing, m_quitEvent.Get()))
            return;
        if (IsClosing() || IsServiceGone())
            return;
    }
}
