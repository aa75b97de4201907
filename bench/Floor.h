#pragma once

#include "standins/remote/BareSocket.h"

// What no client can do without: the two presence checks, and a bare round trip with the sizes of the real
// request and reply. Failures throw.
class Floor {
public:
    explicit Floor(uint16_t echoPort) : m_socket(Remote::BareSocket::Connect(echoPort)) {}

    void Get();
    void AddRule();
    void AnswerAndGet();

private:
    void Call(uint32_t requestSize, uint32_t replySize);

    Remote::BareSocket m_socket;
};
