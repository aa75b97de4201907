#include "standins/service/Connection.h"

#include "standins/service/Messages.h"

#include <utility>

namespace StandIn {
namespace {

constexpr size_t kFirstBufferSize = 16 * 1024;
constexpr DWORD kPauseBetweenPiecesMs = 2;

bool IsClientHeader(const Bytes& header)
{
    const uint16_t kind = header.U16At(kKindAt);
    const uint64_t length = header.U64At(kLengthAt);
    return std::memcmp(header.Data(), "ZPCL", 4) == 0 && (kind == kKindCall || kind == kKindAnswer) &&
           length >= kHeaderSize && length <= INT32_MAX;
}

} // namespace

bool Connection::Send(const Bytes& bytes)
{
    const int size = static_cast<int>(bytes.Size());
    const std::lock_guard lock(m_sendMutex);
    return m_open && send(m_socket, reinterpret_cast<const char*>(bytes.Data()), size, 0) == size;
}

bool Connection::SendInPieces(const Bytes& bytes, size_t pieceSize)
{
    for (size_t at = 0; at < bytes.Size(); at += pieceSize) {
        if (!Send(bytes.Slice(at, std::min(pieceSize, bytes.Size() - at))))
            return false;
        Sleep(kPauseBetweenPiecesMs);
    }
    return true;
}

bool Connection::SendEvent(const Bytes& body)
{
    return Send(EventMessage(body));
}

void Connection::Drop()
{
    const std::lock_guard lock(m_stateMutex);
    if (std::exchange(m_dropped, true))
        return;
    // The shutdown fails later receives and sends, but does not end those that wait already.
    shutdown(m_socket, SD_BOTH);
    CancelIoEx(reinterpret_cast<HANDLE>(m_socket), nullptr);
    m_stateChanged.notify_all();
}

bool Connection::ReadMessages(const std::function<void(const Bytes&)>& onMessage)
{
    Bytes buffer(kFirstBufferSize);
    size_t filled = 0;
    while (MayRead()) {
        if (filled >= kHeaderSize) {
            if (!IsClientHeader(buffer))
                return false;
            const size_t length = buffer.U32At(kLengthAt);
            if (filled >= length) {
                onMessage(buffer.Slice(0, length));
                filled -= length;
                std::memmove(buffer.Data(), buffer.Data() + length, filled);
                continue;
            }
            if (filled == buffer.Size())
                buffer.Resize(std::min(length, 2 * filled));
        }
        const int received = recv(m_socket, reinterpret_cast<char*>(buffer.Data() + filled),
                                  static_cast<int>(buffer.Size() - filled), 0);
        if (received <= 0)
            break;
        filled += received;
    }
    return true;
}

bool Connection::MayRead()
{
    std::unique_lock lock(m_stateMutex);
    m_stateChanged.wait(lock, [this] { return m_reading || m_dropped; });
    return !m_dropped;
}

void Connection::StopReading()
{
    const std::lock_guard lock(m_stateMutex);
    m_reading = false;
}

void Connection::Close()
{
    Drop();
    const std::scoped_lock lock(m_sendMutex, m_stateMutex);
    closesocket(m_socket);
    m_open = false;
}

} // namespace StandIn
