#include "standins/service/Authentication.h"

#include "standins/service/Messages.h"
#include "standins/service/Platform.h"

#include <shlwapi.h>

namespace StandIn {
namespace {

constexpr size_t kHostNameSize = 64;
constexpr size_t kTickSize = 4;
constexpr size_t kDigestSize = 16;

constexpr uint8_t kVersion = 1;
constexpr size_t kMaskAt = kBlockAt + 1;
constexpr size_t kStartAt = kBlockAt + 2;
constexpr size_t kAreaAt = kBlockAt + 4;
constexpr size_t kAreaSize = 40;

uint8_t MaskOf(const Bytes& message)
{
    switch (const uint8_t mask = message.U8At(kMaskAt)) {
    case 0xFF:
        return ZKPFW_AUTH_FIRST_MASK;
    case 0:
        return ZKPFW_AUTH_SECOND_MASK;
    default:
        return mask;
    }
}

} // namespace

Authenticator::Authenticator(uint16_t clientPort) : m_digest(kDigestSize)
{
    char hostName[kHostNameSize] = {};
    gethostname(hostName, sizeof hostName);
    Bytes input = Bytes(8).U32(0, clientPort).U32(4, ZKPFW_AUTH_CONSTANT) + Bytes::Of(hostName);
    HashData(input.Data(), input.Size(), m_digest.Data(), m_digest.Size());
}

bool Authenticator::Accepts(const Bytes& message) const
{
    if (message.U8At(kBlockAt) != kVersion)
        return false;

    // Counted from the start, the area has each data byte twice: the masked bits, then the others.
    // The remaining bits are noise.
    const uint8_t mask = MaskOf(message);
    for (size_t place = 2 * kTickSize; place < kAreaSize; ++place) {
        const uint8_t significant = place % 2 == 0 ? mask : static_cast<uint8_t>(~mask);
        const uint8_t expected = m_digest.U8At(place / 2 - kTickSize);
        const uint8_t actual = message.U8At(kAreaAt + (message.U8At(kStartAt) + place) % kAreaSize);
        if ((actual & significant) != (expected & significant))
            return false;
    }
    return true;
}

} // namespace StandIn
