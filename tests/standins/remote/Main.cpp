// RemoteService.exe: the stand-in service, commanded through its input and output. It ends with its input,
// so it never outlives its host.
#include "standins/remote/BareSocket.h"
#include "standins/remote/Script.h"
#include "standins/service/Service.h"

using namespace Remote;
using namespace StandIn;

namespace {

constexpr uint32_t kCodeAddRule = 28;
constexpr uint32_t kCodeGetRule = 33;
constexpr uint32_t kCodeSetIdsState = 38;
constexpr uint32_t kCodeGetIdsState = 39;
constexpr uint32_t kCodeGetLocation = 40;

void SendIfSubscribed(Connection& connection, uint32_t type, uint32_t ticket)
{
    constexpr size_t kSubjectAt = 2, kSecondIdAt = 585;
    if (connection.Subscriptions() & type)
        connection.SendEvent(EventBody(type).U64(kSubjectAt, ticket).U32(kSecondIdAt, ticket));
}

void ServeTicket(Connection& connection, const Bytes& request)
{
    const uint32_t ticket = request.U32At(kHeaderSize);
    if (ticket & kTicketWantsIds)
        SendIfSubscribed(connection, kEventIds, ticket);
    connection.Send(ReplyTo(request, static_cast<int32_t>(ticket)));
    if (ticket & kTicketWantsAsk)
        SendIfSubscribed(connection, kEventAsk, ticket);
}

Bytes RuleReply(const Bytes& request)
{
    constexpr size_t kIndexAt = 2, kRuleAt = 4;
    Bytes payload = request.Slice(kHeaderSize);
    return ReplyTo(request, 0, payload.Put(kRuleAt, RuleFor(payload.U16At(0), payload.U16At(kIndexAt))));
}

// Its threads end with the process.
uint16_t StartEcho()
{
    BareSocket listener = BareSocket::Listen();
    const uint16_t port = listener.Port();
    std::thread([listener = std::move(listener)] {
        for (;;)
            std::thread(&BareSocket::Echo, listener.Accept()).detach();
    }).detach();
    return port;
}

class ScriptedService {
public:
    ScriptedService()
    {
        m_service.SetRecording(false);
        m_service.SetHook([this](const ConnectionPtr& connection, const Bytes& request) {
            return Misbehave(*connection, request) || Serve(*connection, request);
        });
        m_service.SetAnswerHook([this](const ConnectionPtr&, const Bytes& answer) {
            ++m_answers;
            m_wrongAnswers += answer.U32At(kDecisionAt) != DecisionFor(answer.U32At(kHeaderSize));
        });
    }

    uint32_t Obey(Command command)
    {
        switch (command) {
        case Command::Start:
            m_service.Start();
            break;
        case Command::Stop:
            m_service.Stop();
            break;
        case Command::Crash:
            m_service.Crash();
            break;
        case Command::DropConnections:
            m_service.DropConnections();
            break;
        case Command::RefuseNextRequest:
            m_refuseNext = true;
            break;
        case Command::DropAtNextRequest:
            m_dropAtNext = true;
            break;
        case Command::GetEchoPort:
            return StartEcho();
        case Command::GetFaultCount:
            return m_wrongAnswers + m_service.FailedAuthentications();
        }
        return 0;
    }

    void Stop() { m_service.Stop(); }

private:
    bool Misbehave(Connection& connection, const Bytes& request)
    {
        if (m_refuseNext.exchange(false))
            connection.Send(ReplyTo(request, kRefusal));
        else if (m_dropAtNext.exchange(false))
            connection.Drop();
        else
            return false;
        return true;
    }

    // What it leaves, a stale client id included, gets the service's usual reply.
    bool Serve(Connection& connection, const Bytes& request)
    {
        if (connection.ClientId() == 0 || connection.ClientId() != request.U64At(kClientIdAt))
            return false;
        switch (CodeOf(request)) {
        case kCodeSetIdsState:
            ServeTicket(connection, request);
            break;
        case kCodeGetIdsState:
            connection.Send(ReplyTo(request, 0, Bytes::Of(m_answers.load())));
            break;
        case kCodeGetLocation:
            connection.Send(ReplyTo(request, 0, Bytes(kLocationSize).U32(0, connection.Subscriptions())));
            break;
        case kCodeGetRule:
            connection.Send(RuleReply(request));
            break;
        case kCodeAddRule:
            connection.Send(ReplyTo(request));
            break;
        default:
            return false;
        }
        return true;
    }

    std::atomic<bool> m_refuseNext = false;
    std::atomic<bool> m_dropAtNext = false;
    std::atomic<uint32_t> m_answers = 0;
    std::atomic<uint32_t> m_wrongAnswers = 0;
    Service m_service;
};

} // namespace

int main()
{
    ScriptedService service;
    Command command;
    DWORD count = 0;
    while (ReadFile(GetStdHandle(STD_INPUT_HANDLE), &command, sizeof command, &count, nullptr) &&
           count != 0) {
        const uint32_t result = service.Obey(command);
        WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), &result, sizeof result, &count, nullptr);
    }
    service.Stop();

    // No destructor may end Windows Sockets under the echo's threads.
    std::_Exit(EXIT_SUCCESS);
}
