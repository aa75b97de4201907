#pragma once

#include "standins/service/Bytes.h"
#include "standins/service/Platform.h"

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>

namespace StandIn {

// The service's end of one client's connection. Any thread may use it, also after it has ended.
class Connection {
public:
    Connection(SOCKET socket, size_t number) : m_socket(socket), m_number(number) {}

    // Counts from 0 in the order of arrival, across restarts.
    size_t Number() const { return m_number; }

    // 0 before the open request and after the close request.
    uint64_t ClientId() const { return m_clientId; }
    uint32_t Subscriptions() const { return m_subscriptions; }
    bool IsOpen() const { return m_open; }

    // One send. False when the connection is gone.
    bool Send(const Bytes& bytes);

    // One send for each piece, with a pause between them so that they arrive apart.
    bool SendInPieces(const Bytes& bytes, size_t pieceSize);

    // Sends the body as an event, subscribed or not.
    bool SendEvent(const Bytes& body);

    void Drop();

    // From a hook this holds at once; from elsewhere one more receive may be under way. A connection
    // that is not read does not notice that the client has gone.
    void StopReading();

private:
    friend class Service;

    // Hands on each whole message until the connection ends. False when it ended for a header that no
    // client may send.
    bool ReadMessages(const std::function<void(const Bytes&)>& onMessage);
    bool MayRead();
    void Close();

    // Only the reading thread closes the socket, and under both mutexes: its value is soon reused.
    SOCKET m_socket;
    const size_t m_number;
    std::mutex m_sendMutex;
    std::mutex m_stateMutex;
    std::condition_variable m_stateChanged;
    bool m_reading = true;
    bool m_dropped = false;
    std::atomic<bool> m_open = true;
    std::atomic<uint64_t> m_clientId = 0;
    std::atomic<uint32_t> m_subscriptions = 0;
};

using ConnectionPtr = std::shared_ptr<Connection>;

} // namespace StandIn
