// What RemoteService.exe and its host agree on. Its replies and events follow from the request that caused
// them, so that the host can tell whose they are:
//
//   zkPfwIdsSetState(ticket)    has the ticket as its result, and brings the events that the ticket asks for
//   zkPfwIdsGetState            gives the number of ask answers so far
//   zkPfwLocGetLastInfo         starts with the mask of the connection's subscriptions
//   zkPfwRulGet(set, index)     gives RuleFor(set, index)
//   zkPfwRulAdd                 succeeds and stores nothing
#pragma once

#include "standins/service/Bytes.h"

namespace Remote {

// Each is one byte on the program's input, and is answered with a 32-bit number once it is carried out.
enum class Command : char {
    Start,
    Stop,
    Crash,
    DropConnections,
    RefuseNextRequest, // with kRefusal
    DropAtNextRequest,
    GetEchoPort,
    GetFaultCount, // messages that were not authentic, and answers with a wrong decision
};

constexpr int32_t kRefusal = -20001;

// A ticket is positive. An event carries it as its subject, and is sent only to a subscriber.
constexpr uint32_t kTicketWantsIds = 0x1; // before the reply
constexpr uint32_t kTicketWantsAsk = 0x2; // after the reply
constexpr int kTicketFlagBits = 2;

constexpr uint32_t DecisionFor(uint64_t ticket)
{
    return ~static_cast<uint32_t>(ticket);
}

inline StandIn::Bytes RuleFor(uint16_t ruleSet, uint16_t index)
{
    constexpr size_t kRuleSize = 2845;
    return StandIn::Bytes::Pattern(kRuleSize, uint32_t{ruleSet} << 16 | index);
}

} // namespace Remote
