#include "standins/service/Service.h"

#include "standins/service/Authentication.h"
#include "standins/service/Presence.h"

namespace StandIn {
namespace {

constexpr size_t kEventMaskAt = 88;
constexpr size_t kEventsOnAt = 92;
constexpr int kMostWaitsForMark = 1000;

// Counting on from the clock keeps ids apart from those of an earlier process, and fills all 64 bits.
uint64_t NewClientId()
{
    static std::atomic<uint64_t> last = std::chrono::system_clock::now().time_since_epoch().count();
    return ++last;
}

bool KnowsClient(const Connection& connection, const Bytes& request)
{
    const uint64_t id = request.U64At(kClientIdAt);
    if (id == 0)
        return CodeOf(request) == kCodeOpen || CodeOf(request) == kCodeSetProtection;
    return id == connection.ClientId();
}

} // namespace

Service::Service()
{
    WSADATA data;
    Require(WSAStartup(MAKEWORD(2, 2), &data) == 0, "starting Windows Sockets");
}

Service::~Service()
{
    Stop();
    WSACleanup();
}

void Service::Start(const StartOptions& options)
{
    if (m_runningMark)
        throw std::logic_error("the service runs already");
    m_runningMark = CreateRunningMark();
    Listen(options.samePort);
    PublishPort(options.port);
    PublishReady(options.ready);
    if (options.pulse)
        Pulse();
}

void Service::Stop()
{
    if (m_runningMark) {
        RemoveRunningMark();
        PublishReady(false);
        PublishPort(false);
    }
    Crash();
}

void Service::Crash()
{
    if (m_runningMark)
        RemoveRunningMark();
    StopServing();
}

void Service::StopServing()
{
    StopListening();
    DropConnections();
    JoinWorkers();
}

void Service::RemoveRunningMark()
{
    m_runningMark.reset();
    // A client that is just testing for the mutex keeps it alive for that moment.
    for (int i = 0; i < kMostWaitsForMark && RunningMarkExists(); ++i)
        Sleep(1);
}

void Service::PublishPort(bool published)
{
    WritePort(published ? ntohs(m_address.sin_port) : 0);
}

void Service::PublishReady(bool ready)
{
    WriteReady(ready);
}

void Service::Pulse()
{
    PulseStartSignal();
}

void Service::Listen(bool samePort)
{
    if (!samePort)
        m_address = {};
    m_address.sin_family = AF_INET;
    m_address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    auto* address = reinterpret_cast<sockaddr*>(&m_address);
    int size = sizeof m_address;
    m_listener = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    Require(m_listener != INVALID_SOCKET && bind(m_listener, address, size) == 0 &&
                listen(m_listener, SOMAXCONN) == 0 && getsockname(m_listener, address, &size) == 0,
            "listening");
    m_accepting = true;
    m_acceptor = std::thread(&Service::Accept, this);
}

void Service::StopListening()
{
    if (!m_accepting.exchange(false))
        return;
    // A last connection wakes the thread. Closing the socket under it could leave it with a reused value.
    const SOCKET waker = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    connect(waker, reinterpret_cast<sockaddr*>(&m_address), sizeof m_address);
    m_acceptor.join();
    closesocket(waker);
    closesocket(m_listener);
}

void Service::Accept()
{
    while (m_accepting) {
        sockaddr_in client{};
        int size = sizeof client;
        const SOCKET accepted = accept(m_listener, reinterpret_cast<sockaddr*>(&client), &size);
        if (accepted == INVALID_SOCKET)
            continue;
        if (!m_accepting) {
            closesocket(accepted);
            break;
        }
        const BOOL on = TRUE;
        setsockopt(accepted, IPPROTO_TCP, TCP_NODELAY, reinterpret_cast<const char*>(&on), sizeof on);

        const std::lock_guard lock(m_mutex);
        m_workers.remove_if([](Worker& worker) {
            if (!worker.connection->IsOpen())
                worker.thread.join();
            return !worker.thread.joinable();
        });
        const auto connection = std::make_shared<Connection>(accepted, m_connections.size());
        m_connections.push_back(connection);
        m_workers.push_back(
            {connection, std::thread(&Service::Serve, this, connection, ntohs(client.sin_port))});
    }
}

void Service::JoinWorkers()
{
    std::list<Worker> others;
    {
        // A hook that stops the service cannot wait for itself; its thread is joined later.
        const std::lock_guard lock(m_mutex);
        others.swap(m_workers);
        const auto own = std::ranges::find(others, std::this_thread::get_id(),
                                           [](const Worker& worker) { return worker.thread.get_id(); });
        if (own != others.end())
            m_workers.splice(m_workers.end(), others, own);
    }
    for (Worker& worker : others)
        worker.thread.join();
}

void Service::Serve(const ConnectionPtr& connection, uint16_t clientPort)
{
    const Authenticator authenticator(clientPort);
    const bool wellFormed = connection->ReadMessages(
        [&](const Bytes& message) { Dispatch(connection, message, authenticator.Accepts(message)); });
    if (!wellFormed)
        ++m_failedAuthentications;
    connection->Close();
}

void Service::Dispatch(const ConnectionPtr& connection, const Bytes& message, bool authentic)
{
    std::unique_lock lock(m_mutex);
    if (!authentic)
        ++m_failedAuthentications;
    if (m_recording)
        m_record.push_back({connection, message, authentic});
    const auto hook = m_hook;
    const auto answerHook = m_answerHook;
    lock.unlock();

    if (message.U16At(kKindAt) == kKindAnswer) {
        if (authentic && answerHook)
            (*answerHook)(connection, message);
    } else if (!authentic) {
        connection->Send(ReplyTo(message, kResultNotAuthentic));
    } else if (!hook || !(*hook)(connection, message)) {
        connection->Send(DefaultReply(connection, message));
    }
}

Bytes Service::DefaultReply(const ConnectionPtr& connection, const Bytes& request)
try {
    if (!KnowsClient(*connection, request))
        return ReplyTo(request, kResultUnknownClient);

    switch (CodeOf(request)) {
    case kCodeOpen:
        return ReplyTo(request).U64(kClientIdAt, connection->m_clientId = NewClientId());
    case kCodeClose:
        connection->m_clientId = 0;
        connection->m_subscriptions = 0;
        break;
    case kCodeSubscribe:
        if (request.U8At(kEventsOnAt))
            connection->m_subscriptions |= request.U32At(kEventMaskAt);
        else
            connection->m_subscriptions &= ~request.U32At(kEventMaskAt);
        break;
    }
    return m_state.Reply(request);
} catch (const std::out_of_range&) {
    return ReplyTo(request, kResultMalformed);
}

void Service::DropConnections()
{
    for (const ConnectionPtr& connection : OpenConnections())
        connection->Drop();
}

void Service::SetHook(Hook hook)
{
    const std::lock_guard lock(m_mutex);
    m_hook = hook ? std::make_shared<Hook>(std::move(hook)) : nullptr;
}

void Service::Intercept(uint32_t code, Handler handler)
{
    SetHook([code, handler = std::move(handler)](const ConnectionPtr& connection, const Bytes& request) {
        if (CodeOf(request) != code)
            return false;
        handler(connection, request);
        return true;
    });
}

void Service::AnswerWith(uint32_t code, int32_t result, const Bytes& payload)
{
    Intercept(code, [result, payload](const ConnectionPtr& connection, const Bytes& request) {
        connection->Send(ReplyTo(request, result, payload));
    });
}

void Service::SetAnswerHook(Handler handler)
{
    const std::lock_guard lock(m_mutex);
    m_answerHook = handler ? std::make_shared<Handler>(std::move(handler)) : nullptr;
}

size_t Service::PushEvent(const Bytes& body)
{
    const uint32_t type = body.U32At(kEventTypeAt);
    return std::ranges::count_if(OpenConnections(), [&](const ConnectionPtr& connection) {
        return (connection->Subscriptions() & type) != 0 && connection->SendEvent(body);
    });
}

void Service::ClearRecord()
{
    const std::lock_guard lock(m_mutex);
    m_record.clear();
}

std::vector<ReceivedMessage> Service::Record() const
{
    const std::lock_guard lock(m_mutex);
    return m_record;
}

std::vector<Bytes> Service::Messages(std::optional<uint32_t> code) const
{
    const std::lock_guard lock(m_mutex);
    std::vector<Bytes> messages;
    for (const ReceivedMessage& message : m_record) {
        if (!code || CodeOf(message.bytes) == *code)
            messages.push_back(message.bytes);
    }
    return messages;
}

Bytes Service::LastMessage() const
{
    const std::lock_guard lock(m_mutex);
    return m_record.at(m_record.size() - 1).bytes;
}

ConnectionPtr Service::ConnectionAt(size_t number) const
{
    const std::lock_guard lock(m_mutex);
    return m_connections.at(number);
}

ConnectionPtr Service::LastConnection() const
{
    return ConnectionAt(AcceptedCount() - 1);
}

size_t Service::AcceptedCount() const
{
    const std::lock_guard lock(m_mutex);
    return m_connections.size();
}

std::vector<ConnectionPtr> Service::OpenConnections() const
{
    const std::lock_guard lock(m_mutex);
    std::vector<ConnectionPtr> open;
    std::ranges::copy_if(m_connections, std::back_inserter(open), &Connection::IsOpen);
    return open;
}

} // namespace StandIn
