#pragma once

#include "wire/PfwProtocol.h"

#include <cstdlib>
#include <memory>
#include <optional>
#include <span>

using PfwBytes = std::span<std::byte>;
using PfwConstBytes = std::span<const std::byte>;

template <typename Record>
PfwBytes BytesOf(Record& record)
{
    return std::as_writable_bytes(std::span(&record, 1));
}

template <typename Record>
PfwConstBytes BytesOf(const Record& record)
{
    return std::as_bytes(std::span(&record, 1));
}

// A whole message in one heap block: the header, then the payload. Empty when there was no memory for it.
class PfwMessage {
public:
    PfwMessage() = default;

    // A client message with a zeroed payload. The connection adds the magic, the sequence number and the
    // authentication block.
    static PfwMessage Request(PfwApiCode code, std::uint64_t clientId, std::size_t payloadSize = 0);

    // Room for the reply that starts with `header`, whose length ClassifyHeader has accepted.
    static PfwMessage Reply(const PfwParamHeader& header);

    explicit operator bool() const { return m_header != nullptr; }
    PfwParamHeader& Header() const { return *m_header; }
    PfwBytes Bytes() const;
    PfwBytes Payload() const { return Bytes().subspan(sizeof(PfwParamHeader)); }

private:
    struct Free {
        void operator()(PfwParamHeader* block) const { std::free(block); }
    };

    explicit PfwMessage(const PfwParamHeader& header);

    std::unique_ptr<PfwParamHeader, Free> m_header;
};

// The size of a payload of `fixedSize` bytes and `count` items; none when its message would not fit the
// header's signed 32-bit length.
std::optional<std::size_t> PayloadSize(std::size_t fixedSize, PfwCount count, std::size_t itemSize);

// What a header from the service announces.
enum class PfwIncoming {
    Reply,
    Event,
    BadMagic,
    UnknownKind,
    BadLength, // nothing after it in the stream can be trusted
};

// A list's reply is laid out like its request, so a reply may be as long as the connection's longest request.
PfwIncoming ClassifyHeader(const PfwParamHeader& header, std::size_t longestRequest);
