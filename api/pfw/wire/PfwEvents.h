// Subscribing to events, reading those of the application filter, and answering them.
#pragma once

#include "wire/PfwMessage.h"

#include <string_view>

#pragma pack(push, 1)

struct PfwEventEnable {
    PfwEventMask mask;
    std::uint8_t on;
    std::uint8_t zero[3]{};
};

struct PfwApfAnswer {
    PfwDword secondId;
    PfwDword firstId;
    PfwDword decision;
    PfwByte token[sizeof(PfwFwEvent::Token)];
};

#pragma pack(pop)

static_assert(sizeof(PfwEventEnable) == 8);
static_assert(sizeof(PfwApfAnswer) == 28);

// True when a PfwLocInfo follows the event in the stream.
inline bool HasLocation(const PfwFwEvent& event)
{
    return event.Type == PFW_EVENT_LOC;
}

// The path stays empty when the event's is narrow: convert NarrowPathOf and give it to SetAskPath.
PfwApfAskInfo MakeAskInfo(const PfwFwEvent& event);
std::string_view NarrowPathOf(const PfwFwEvent& event);

// A longer path is cut to PFW_MAX_PATH units.
void SetAskPath(PfwApfAskInfo& info, std::span<const PfwWideChar> path);

PfwMessage MakeAskAnswer(const PfwFwEvent& event, std::uint64_t clientId, PfwDword decision);
