// The lists that the service keeps about the machine and its traffic.
#pragma once

#include "wire/PfwPayload.h"

constexpr PfwListLayout kAdapterList{.recordSize = sizeof(PfwAdapterInfo), .fixedSize = 15};
constexpr PfwListLayout kNblList{.recordSize = sizeof(PfwNblEntry), .fixedSize = 8};
constexpr PfwListLayout kStiList{.recordSize = sizeof(PfwStiInfo), .fixedSize = 10};

// The request starts with the adapter whose addresses are wanted.
constexpr PfwListLayout kAddressList{
    .recordSize = sizeof(PfwIpAddress), .fixedSize = 332, .countOffset = 320, .recordsOffset = 328};
