// The messages between the library and the service, as plain bytes.
#pragma once

#include "standins/service/Bytes.h"

namespace StandIn {

constexpr size_t kHeaderSize = 88;
constexpr size_t kBlockSize = 44;
constexpr size_t kEventBodySize = 731;
constexpr size_t kLocationSize = 189;

constexpr size_t kClientIdAt = 8;
constexpr size_t kKindAt = 16;
constexpr size_t kSequenceAt = 20;
constexpr size_t kCodeAt = 24;
constexpr size_t kResultAt = 28;
constexpr size_t kLengthAt = 32;
constexpr size_t kBlockAt = 40;
constexpr size_t kDecisionAt = 96;

// Within an event's body.
constexpr size_t kEventTypeAt = 10;

constexpr uint16_t kKindCall = 0;
constexpr uint16_t kKindEvent = 1;
constexpr uint16_t kKindAnswer = 2;

constexpr uint32_t kCodeOpen = 0;
constexpr uint32_t kCodeClose = 1;
constexpr uint32_t kCodeSubscribe = 13;
constexpr uint32_t kCodeAnswer = 17;
constexpr uint32_t kCodeSetProtection = 62;

constexpr uint32_t kEventIds = 0x200;
constexpr uint32_t kEventAsk = 0x20000;
constexpr uint32_t kEventLocation = 0x40000;

constexpr int32_t kResultNotAuthentic = -10000;
constexpr int32_t kResultMalformed = -10012;
constexpr int32_t kResultUnknownClient = -10013;
constexpr int32_t kResultNoSuchRule = -10016;

inline uint32_t CodeOf(const Bytes& message)
{
    return message.U32At(kCodeAt);
}

// The reply to a request. The payload starts at offset 88 of the reply.
Bytes ReplyTo(const Bytes& request, int32_t result = 0, const Bytes& payload = {});

// An event's 731 bytes, zero but for the type. A location event has its 189 further bytes.
Bytes EventBody(uint32_t type);

// The body with a header before it.
Bytes EventMessage(const Bytes& body);

// A client's message without its sequence number and authentication block, which differ from run to run.
Bytes Unstamped(Bytes message);

// What Unstamped gives for a request with an all-zero payload. The size includes the header.
Bytes ExpectedRequest(uint64_t clientId, uint32_t code, size_t size = kHeaderSize);

} // namespace StandIn
