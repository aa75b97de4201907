// The thread that takes one event to its callback. No lock is held while the callback runs.
#include "PfwHelpers.h"
#include "connection/CatchAll.h"
#include "handles/ApiDataContainer.h"
#include "wire/PfwEvents.h"

namespace {

template <typename Callback>
auto Invoke(const Subscriptions::Pair& pair, auto... arguments)
{
    return reinterpret_cast<Callback>(pair.callback)(arguments..., pair.context);
}

void DeliverToApplicationFilter(PfwApiData& data, const Subscriptions::Pair& pair, const PfwEventBlock& block)
{
    const PfwFwEvent& event = block.event;
    alignas(std::uint64_t) PfwApfAskInfo info = MakeAskInfo(event);
    if (std::wstring path; !event.PathIsWide && AnsiToWide(std::string(NarrowPathOf(event)), path))
        SetAskPath(info, path);
    LogNotice("ASK event: path=%S, dir=%d, RuleSetIndex=%d, RuleIndex=%d", info.Path, info.Direction,
              info.RuleSetIndex, info.RuleIndex);

    const PfwWord kind = event.Type == PFW_EVENT_APF_ASK ? PFW_APF_ASK : PFW_APF_NOTIFY;
    const PfwDword decision = Invoke<PfwApfCallback>(pair, kind, &info);
    LogTrace("AppFilter callback (%d)", decision);
    if (kind != PFW_APF_ASK)
        return;

    if (PfwMessage answer = MakeAskAnswer(event, data.clientId, decision))
        data.connection.SendAnswer(answer, block.socket);
    else
        LogError("Failed to allocate memory");
}

void Deliver(PfwApiData& data, const PfwEventBlock& block)
{
    const PfwFwEvent& event = block.event;
    const PfwEventMask type = event.Type;
    const Subscriptions::Pair pair = data.subscriptions.Find(type);
    if (!pair.callback || !std::has_single_bit(type))
        return;

    switch (type) {
    case PFW_EVENT_IDS:
        return Invoke<PfwIdsCallback>(pair, event.Subject, event.Flags, &event.Data);
    case PFW_EVENT_IPC:
        return Invoke<PfwIpcCallback>(pair, event.Subject);
    case PFW_EVENT_NIC:
        return Invoke<PfwNicCallback>(pair, event.Subject);
    case PFW_EVENT_GSS:
        return Invoke<PfwGssCallback>(pair, event.Subject, &BytesOf(event)[offsetof(PfwFwEvent, FirstId)],
                                      &event.Data);
    case PFW_EVENT_LOC:
        return Invoke<PfwLocCallback>(pair, event.Subject, &block.location);
    case PFW_EVENT_APF_ASK:
    case PFW_EVENT_APF_NOTIFY:
        return DeliverToApplicationFilter(data, pair, block);
    default:
        return Invoke<PfwFwCallback>(pair, type, &event);
    }
}

PfwStatus FindOwnerAndDeliver(const PfwEventBlock& block)
{
    LogTrace("Event type : %08X", block.event.Type);
    const CAutoApiData owner(g_ApiDataContainer.ReferenceApiDataByIpcClient(block.client));
    if (!owner.IsValid() || owner->connection.Serial() != block.clientSerial ||
        owner->connection.IsClosing()) {
        LogError(L"cannot find PfwApiData (0x%p)", block.client);
        return PFW_ERR_INVALID_HANDLE;
    }
    Deliver(*owner.GetPfwApiData(), block);
    return PFW_OK;
}

} // namespace

unsigned __stdcall CPfwIpcClient::EventSendThread(void* eventBlock)
{
    LogTrace("Enter EventSendThread");
    std::unique_ptr<PfwEventBlock> block(static_cast<PfwEventBlock*>(eventBlock));
    HMODULE library = block->library.Release();
    CatchAll([&] { return FindOwnerAndDeliver(*block); });
    block.reset();
    LogTrace("Exit EventSendThread");

    // Nobody joins this thread, and the host may have freed the library meanwhile: there may be no code
    // to return to.
    FreeLibraryAndExitThread(library, 0);
}
