#pragma once

#include "api/pfw/soak/SoakLedger.h"
#include "support/ResourceGauges.h"

#include <chrono>

struct SoakReport {
    SoakCounts done;
    bool faultless; // the faults themselves have been printed
    ResourceGauges before;
    ResourceGauges after;
};

// Eight threads call on shared and separate handles while events flow, subscriptions change, handles open and
// close, and the service drops its connections, restarts and crashes. Ends at `goal`, at the first fault, or
// at `limit`, which is a fault. A thread that hangs ends the process. Once for each process.
SoakReport RunSoak(const SoakCounts& goal, std::chrono::seconds limit);
