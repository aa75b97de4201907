#include "Floor.h"

#include "Client.h"
#include "ServicePresence.h"

namespace {

constexpr uint32_t kBareReplySize = 88;
constexpr uint32_t kGetterSize = 92;
constexpr uint32_t kAnswerSize = 116;
constexpr uint32_t kAddRuleSize = 2938;

} // namespace

void Floor::Get()
{
    Call(kGetterSize, kGetterSize);
}

void Floor::AddRule()
{
    Call(kAddRuleSize, kBareReplySize);
}

void Floor::AnswerAndGet()
{
    m_socket.Exchange(kAnswerSize, 0);
    Get();
}

void Floor::Call(uint32_t requestSize, uint32_t replySize)
{
    Check(IsServiceInstalled());
    Check(IsPfwServiceRunning());
    m_socket.Exchange(requestSize, replySize);
}
