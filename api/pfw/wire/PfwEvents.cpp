#include "wire/PfwEvents.h"

#include "wire/PfwPayload.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr PfwWord kFlagsValue = 0x3FFF;
constexpr PfwWord kFlagsHasExtra = 0x4000;
constexpr PfwWord kFlagsHighBit = 0x8000;

} // namespace

PfwApfAskInfo MakeAskInfo(const PfwFwEvent& event)
{
    PfwApfAskInfo info{};
    info.Subject = event.Subject;
    info.FirstId = event.FirstId;
    info.SecondId = event.SecondId;
    info.Direction = event.Direction;
    info.FlagsValueIsOne = (event.Flags & kFlagsValue) == 1;
    info.FlagsHighBit = event.Flags & kFlagsHighBit;
    if (event.PathIsWide)
        WriteBytes(BytesOf(info), offsetof(PfwApfAskInfo, Path), BytesOf(event.Path.Narrow));
    info.Data = event.Data;
    info.RuleSetIndex = event.RuleSetIndex;
    info.RuleIndex = event.RuleIndex;
    if (event.Flags & kFlagsHasExtra)
        info.Extra = event.Extra;
    std::memcpy(info.Token, event.Token, sizeof info.Token);
    return info;
}

std::string_view NarrowPathOf(const PfwFwEvent& event)
{
    const std::string_view field(event.Path.Narrow, sizeof event.Path.Narrow);
    return field.substr(0, field.find('\0'));
}

void SetAskPath(PfwApfAskInfo& info, std::span<const PfwWideChar> path)
{
    const auto kept = path.first(std::min<std::size_t>(path.size(), PFW_MAX_PATH));
    WriteBytes(BytesOf(info), offsetof(PfwApfAskInfo, Path), std::as_bytes(kept));
}

PfwMessage MakeAskAnswer(const PfwFwEvent& event, std::uint64_t clientId, PfwDword decision)
{
    PfwApfAnswer answer{event.SecondId, event.FirstId, decision, {}};
    std::memcpy(answer.token, event.Token, sizeof answer.token);

    PfwMessage message = PfwMessage::Request(PfwApiCode::ApfAnswer, clientId, sizeof answer);
    if (message) {
        message.Header().kind = PfwMessageKind::EventAnswer;
        WriteRecord(message.Payload(), 0, answer);
    }
    return message;
}
