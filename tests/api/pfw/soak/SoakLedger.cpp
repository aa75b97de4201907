#include "api/pfw/soak/SoakLedger.h"

#include <algorithm>
#include <cstdio>

std::ostream& operator<<(std::ostream& out, const SoakCounts& counts)
{
    return out << counts.calls << " calls, " << counts.events << " events, " << counts.opensAndCloses
               << " opens and closes, " << counts.breaks << " breaks";
}

bool SoakLedger::HasReached(const SoakCounts& goal) const
{
    return calls >= goal.calls && events >= goal.events && opensAndCloses >= goal.opensAndCloses &&
           breaks >= goal.breaks;
}

void SoakLedger::Fault(const char* what, long long value)
{
    m_faulty = true;
    std::fprintf(stderr, "FAULT: %s (%lld)\n", what, value);
    std::fflush(stderr);
}

void SoakLedger::Expect(const char* what, PfwStatus status, std::initializer_list<PfwStatus> allowed)
{
    if (std::ranges::find(allowed, status) == allowed.end())
        Fault(what, status);
}
