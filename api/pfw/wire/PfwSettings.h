// The payloads of the settings that are more than a single number.
#pragma once

#include "wire/PfwProtocol.h"

#pragma pack(push, 1)

struct PfwWordPair {
    PfwWord first;
    PfwWord second;
};

struct PfwForceAllowRule {
    PfwDword zero0 = 0;
    PfwRule rule;
    std::uint8_t zero2849 = 0;
};

struct PfwApfSetup {
    PfwDword milliseconds;
    PfwWord value;
    PfwWord zero = 0;
};

struct PfwTeredoSwitch {
    PfwBool on = 0;
    PfwDword value = 0;
};

struct PfwServiceLogSettings {
    PfwBool on = 0;
    PfwDword one = 1;
    PfwDword level = 0;
};

#pragma pack(pop)

static_assert(sizeof(PfwWordPair) == 4);
static_assert(sizeof(PfwForceAllowRule) == 2850 && offsetof(PfwForceAllowRule, rule) == 4);
static_assert(sizeof(PfwApfSetup) == 8);
static_assert(sizeof(PfwTeredoSwitch) == 8);
static_assert(sizeof(PfwServiceLogSettings) == 12);

// Too long a time becomes the longest, not a short one.
constexpr PfwDword MillisecondsOf(PfwDword seconds)
{
    constexpr PfwDword kPerSecond = 1000;
    return seconds > UINT32_MAX / kPerSecond ? UINT32_MAX : seconds * kPerSecond;
}
