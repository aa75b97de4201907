#include "wire/PfwMessage.h"

#include <algorithm>

namespace {

constexpr std::size_t kLongestUnaskedReply = std::size_t{256} << 20;

} // namespace

// calloc, because even the non-throwing operator new throws inside the runtime.
PfwMessage::PfwMessage(const PfwParamHeader& header)
    : m_header(static_cast<PfwParamHeader*>(std::calloc(1, header.totalLength)))
{
    if (m_header)
        *m_header = header;
}

PfwMessage PfwMessage::Request(PfwApiCode code, std::uint64_t clientId, std::size_t payloadSize)
{
    if (payloadSize > kMaxPayloadSize)
        return {};
    PfwParamHeader header{};
    header.clientId = clientId;
    header.kind = PfwMessageKind::Call;
    header.code = code;
    header.totalLength = static_cast<std::int32_t>(sizeof header + payloadSize);
    return PfwMessage(header);
}

PfwMessage PfwMessage::Reply(const PfwParamHeader& header)
{
    return PfwMessage(header);
}

PfwBytes PfwMessage::Bytes() const
{
    return {reinterpret_cast<std::byte*>(m_header.get()), static_cast<std::size_t>(m_header->totalLength)};
}

std::optional<std::size_t> PayloadSize(std::size_t fixedSize, PfwCount count, std::size_t itemSize)
{
    if (count > (kMaxPayloadSize - fixedSize) / itemSize)
        return std::nullopt;
    return fixedSize + count * itemSize;
}

PfwIncoming ClassifyHeader(const PfwParamHeader& header, std::size_t longestRequest)
{
    if (header.magic != kServiceMagic)
        return PfwIncoming::BadMagic;
    if (header.kind == PfwMessageKind::Event)
        return PfwIncoming::Event;
    if (header.kind != PfwMessageKind::Call)
        return PfwIncoming::UnknownKind;

    const std::int64_t length = header.totalLength;
    const auto longest = static_cast<std::int64_t>(std::max(kLongestUnaskedReply, longestRequest));
    const bool believable = length >= std::int64_t{sizeof header} && length <= longest;
    return believable ? PfwIncoming::Reply : PfwIncoming::BadLength;
}
