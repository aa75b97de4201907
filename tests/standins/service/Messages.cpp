#include "standins/service/Messages.h"

namespace StandIn {
namespace {

Bytes ServiceMessage(uint16_t kind, const Bytes& payload)
{
    Bytes message(kHeaderSize + payload.Size());
    message.Text(0, "ZPSV").U16(kKindAt, kind).U32(kLengthAt, message.Size()).Put(kHeaderSize, payload);
    return message;
}

} // namespace

Bytes ReplyTo(const Bytes& request, int32_t result, const Bytes& payload)
{
    Bytes reply = ServiceMessage(kKindCall, payload);
    reply.U64(kClientIdAt, request.U64At(kClientIdAt))
        .U32(kSequenceAt, request.U32At(kSequenceAt))
        .U32(kCodeAt, CodeOf(request))
        .I32(kResultAt, result);
    return reply;
}

Bytes EventBody(uint32_t type)
{
    return Bytes(kEventBodySize + (type == kEventLocation ? kLocationSize : 0)).U32(kEventTypeAt, type);
}

Bytes EventMessage(const Bytes& body)
{
    return ServiceMessage(kKindEvent, body);
}

Bytes Unstamped(Bytes message)
{
    message.U32(kSequenceAt, 0).Put(kBlockAt, Bytes(kBlockSize));
    return message;
}

Bytes ExpectedRequest(uint64_t clientId, uint32_t code, size_t size)
{
    return Bytes(size).Text(0, "ZPCL").U64(kClientIdAt, clientId).U32(kCodeAt, code).U64(kLengthAt, size);
}

} // namespace StandIn
