#include "api/pfw/soak/Traffic.h"

#include "ZkPfwApi.h"
#include "standins/remote/Script.h"

#include <bit>

using StandIn::Bytes;

namespace Traffic {

SoakLedger g_ledger;

namespace {

// A ticket is a label, a serial number and the flags. The first two wrap around, but far apart.
constexpr int kSerialBits = 16;
constexpr uint32_t kLabels = 4095;
constexpr int kLabelShift = kSerialBits + Remote::kTicketFlagBits;

std::atomic<uint32_t> g_nextLabel = 0;
std::atomic<uint16_t> g_nextSerial = 0;

void* ContextOf(LabelledHandle handle)
{
    return std::bit_cast<void*>(handle);
}

LabelledHandle TakeEvent(uint64_t ticket, void* context)
{
    const auto handle = std::bit_cast<LabelledHandle>(context);
    if (ticket >> kLabelShift != handle.label)
        g_ledger.Fault("an event reached another handle's callback", ticket);
    ++g_ledger.events;
    return handle;
}

void OnIds(uint64_t subject, PfwWord, const PfwEventData*, void* context)
{
    g_ledger.Expect(
        "a call from a callback", SendTicket(TakeEvent(subject, context), 0),
        {PFW_OK, PFW_ERR_CONNECTION, PFW_ERR_NOT_RUNNING, PFW_ERR_TIMEOUT, PFW_ERR_INVALID_HANDLE});
}

PfwDword OnAsk(PfwWord, const PfwApfAskInfo* info, void* context)
{
    TakeEvent(info->Subject, context);
    return Remote::DecisionFor(info->Subject);
}

PfwStatus Counted(PfwStatus status)
{
    g_ledger.calls += status == PFW_OK;
    return status;
}

} // namespace

PfwStatus Open(LabelledHandle& handle)
{
    void* opened = nullptr;
    const PfwStatus status = zkPfwInitialize(&opened);
    if (status == PFW_OK)
        handle = {static_cast<uint32_t>(reinterpret_cast<uintptr_t>(opened)), g_nextLabel++ % kLabels + 1};
    return status;
}

PfwStatus Close(LabelledHandle handle)
{
    const PfwStatus status = zkPfwFinalize(handle.Get());
    g_ledger.opensAndCloses += status == PFW_OK;
    return status;
}

PfwStatus SubscribeToIds(LabelledHandle handle, bool on)
{
    return Counted(zkPfwIdsEnableEvent(handle.Get(), on ? OnIds : nullptr, ContextOf(handle)));
}

PfwStatus SubscribeToAsks(LabelledHandle handle, bool on)
{
    return Counted(zkPfwApfEnableEvent(handle.Get(), on ? OnAsk : nullptr, ContextOf(handle)));
}

PfwStatus SendTicket(LabelledHandle handle, uint32_t wantedEvents)
{
    const uint32_t ticket =
        handle.label << kLabelShift | uint32_t{g_nextSerial++} << Remote::kTicketFlagBits | wantedEvents;
    const PfwStatus status = zkPfwIdsSetState(handle.Get(), ticket);
    if (status < 0)
        return status;
    if (static_cast<uint32_t>(status) != ticket)
        g_ledger.Fault("a call got another's result", status);
    return Counted(PFW_OK);
}

PfwStatus FetchRule(LabelledHandle handle)
{
    const auto ruleSet = static_cast<PfwWord>(handle.label);
    const auto index = static_cast<PfwShort>(g_nextSerial++ % INT16_MAX + 1);
    PfwRule rule{};
    const PfwStatus status = zkPfwRulGet(handle.Get(), ruleSet, index, &rule);
    if (Bytes::Of(rule) != (status == PFW_OK ? Remote::RuleFor(ruleSet, index) : Bytes(sizeof rule)))
        g_ledger.Fault("a call got an output that is not its own", status);
    return Counted(status);
}

bool IsSubscribedAtService(LabelledHandle handle)
{
    PfwLocInfo subscriptions{};
    return zkPfwLocGetLastInfo(handle.Get(), &subscriptions) == PFW_OK &&
           (Bytes::Of(subscriptions).U32At(0) & PFW_EVENT_IDS) != 0;
}

} // namespace Traffic
