#pragma once

#include "standins/service/Connection.h"
#include "standins/service/FirewallState.h"
#include "standins/service/Messages.h"

#include <list>
#include <optional>
#include <thread>

namespace StandIn {

struct ReceivedMessage {
    ConnectionPtr connection;
    Bytes bytes;
    bool authentic;
};

// What a start may withhold, and whether it listens where it did before.
struct StartOptions {
    bool port = true;
    bool ready = true;
    bool pulse = true;
    bool samePort = false;
};

// A stand-in for the firewall service: it speaks the whole protocol over real TCP and filters nothing.
// One may run on a machine at a time. Its members may be called from any thread, hooks included, but
// Start and Stop only from one at a time.
class Service {
public:
    // Hooks run on the connection's own thread, with no lock held, for authentic messages only. A request
    // hook that returns true has taken the request over: it may answer with anything, later, or never.
    using Hook = std::function<bool(const ConnectionPtr&, const Bytes& request)>;
    using Handler = std::function<void(const ConnectionPtr&, const Bytes& message)>;

    Service();
    ~Service();

    // Running mutex, listening socket, IpcPort, ready bit, pulse: in that order. Throws on failure.
    // Switches, rules, hooks, counts and the record outlast a restart; client ids do not.
    void Start(const StartOptions& options = {});

    // The mutex goes first, so that no client takes the break for a passing one. Waits for running hooks.
    void Stop();

    // As Stop, but IpcPort and the ready bit stay behind.
    void Crash();

    // Closes the listener and the connections, but keeps the mutex until Stop or Crash.
    void StopServing();

    void PublishPort(bool published = true);
    void PublishReady(bool ready = true);
    void Pulse();
    void DropConnections();

    // There is one request hook: each of these three replaces it. SetHook({}) removes it.
    void SetHook(Hook hook);
    void Intercept(uint32_t code, Handler handler);
    void AnswerWith(uint32_t code, int32_t result, const Bytes& payload = {});

    void SetAnswerHook(Handler handler);

    // Carries the request out and gives the reply, unsent.
    Bytes DefaultReply(const ConnectionPtr& connection, const Bytes& request);

    // Sends the body to every connection that subscribed to its type, and tells to how many.
    size_t PushEvent(const Bytes& body);

    // A message is on record before any hook sees it and before it is answered.
    void SetRecording(bool recording) { m_recording = recording; }
    void ClearRecord();
    std::vector<ReceivedMessage> Record() const;
    std::vector<Bytes> Messages(std::optional<uint32_t> code = {}) const;

    // These three throw when there is none.
    Bytes LastMessage() const;
    ConnectionPtr ConnectionAt(size_t number) const;
    ConnectionPtr LastConnection() const;

    size_t AcceptedCount() const;
    size_t OpenCount() const { return OpenConnections().size(); }

    // Messages with a wrong block, which are refused, or a wrong header, which end their connection.
    size_t FailedAuthentications() const { return m_failedAuthentications; }

private:
    struct Worker {
        ConnectionPtr connection;
        std::thread thread;
    };

    void Listen(bool samePort);
    void Accept();
    void Serve(const ConnectionPtr& connection, uint16_t clientPort);
    void Dispatch(const ConnectionPtr& connection, const Bytes& message, bool authentic);
    void RemoveRunningMark();
    void StopListening();
    void JoinWorkers();
    std::vector<ConnectionPtr> OpenConnections() const;

    Handle m_runningMark;
    SOCKET m_listener = INVALID_SOCKET;
    sockaddr_in m_address{};
    std::thread m_acceptor;
    std::atomic<bool> m_accepting = false;
    std::atomic<bool> m_recording = true;
    std::atomic<size_t> m_failedAuthentications = 0;
    FirewallState m_state;

    mutable std::mutex m_mutex;
    std::vector<ConnectionPtr> m_connections;
    std::list<Worker> m_workers;
    std::vector<ReceivedMessage> m_record;
    std::shared_ptr<Hook> m_hook;
    std::shared_ptr<Handler> m_answerHook;
};

} // namespace StandIn
