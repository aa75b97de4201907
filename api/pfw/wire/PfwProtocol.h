// The header that starts every message between the library and the firewall service. All integers are
// little-endian and all records packed.
#pragma once

#include "ZkPfwTypes.h"

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>

static_assert(std::endian::native == std::endian::little);

using PfwMagic = std::array<char, 4>;
constexpr PfwMagic kClientMagic{'Z', 'P', 'C', 'L'};
constexpr PfwMagic kServiceMagic{'Z', 'P', 'S', 'V'};

constexpr std::size_t kMagicExSize = 44;

enum class PfwMessageKind : std::uint16_t {
    Call = 0, // a request or its reply
    Event = 1,
    EventAnswer = 2,
};

enum class PfwApiCode : std::uint32_t {
    Open = 0,
    Close = 1,
    GetVersionInfo = 3,
    GetAdapterInfo = 4,
    GetIPAddress = 5,
    SetGnxDebugLog = 6,
    GetDriverStatus = 7,
    FwEnable = 8,
    FwIsEnabled = 9,
    FwEmergencyLock = 10,
    FwIsEmergencyLocked = 11,
    FwGetLastEvent = 12,
    EnableEvent = 13,
    NblGetList = 14,
    ApfInitialize = 15,
    ApfGetHash = 16,
    ApfAnswer = 17,
    AppfEnableNfc = 18,
    AppfIsNfcEnabled = 19,
    RulUpdateHashValue = 20,
    RulActivateRuleSet = 21,
    RulGetActiveRuleSet = 22,
    RulAddRuleSet = 23,
    RulDeleteRuleSet = 24,
    RulEditRuleSet = 25,
    RulGetRuleSetIndex = 26,
    RulGetRuleSet = 27,
    RulAdd = 28,
    RulAddToTop = 29,
    RulAddToBottom = 30,
    RulDelete = 31,
    RulEdit = 32,
    RulGet = 33,
    StiEnable = 34,
    StiIsEnabled = 35,
    StiClear = 36,
    StiGetInfo = 37,
    IdsSetState = 38,
    IdsGetState = 39,
    LocGetLastInfo = 40,
    GssEnable = 41,
    GssIsEnabled = 42,
    GssLoadPattern = 43,
    GssUnloadPattern = 44,
    GssGetLastPattern = 45,
    GssGetVirusName = 46,
    GssSetLeavePatternCount = 47,
    AppListEnable = 48,
    AppListIsEnabled = 49,
    AppListLoadPattern = 50,
    AppListUnloadPattern = 51,
    AppListGetLastPattern = 52,
    AppListSetLeavePatternCount = 53,
    AppListSetAskMode = 54,
    AppListAddItem = 55,
    AppListSetWhiteListType = 56,
    AppListGetWhiteListType = 57,
    GssSetExceptLimit = 58,
    GssGetExceptLimit = 59,
    GssAddExceptRule = 60,
    GssDeleteExceptRuleRange = 61,
    SetSrvProtection = 62,
    TeredoSetEnable = 64,
    TeredoIsEnable = 65,
    Ipv6Enable = 66,
    GssPassModeEnable = 67,
    GssPassModeIsEnabled = 68,
    DebugLogSet = 69,
    DebugLogGet = 70,
    FwQuarantineSetEnable = 71,
    FwQuarantineIsEnable = 72,
    FwQuarantineSetForceAllowRul = 73,
};

#pragma pack(push, 1)

struct PfwParamHeader {
    PfwMagic magic;
    std::uint32_t reserved4;
    std::uint64_t clientId;
    PfwMessageKind kind;
    std::uint16_t reserved18;
    std::uint32_t sequence;
    PfwApiCode code;
    PfwStatus result;
    std::int32_t totalLength; // the header included; means nothing in an event
    std::uint32_t reserved36;
    std::uint8_t magicEx[kMagicExSize];
    std::uint32_t reserved84;
};

#pragma pack(pop)

static_assert(sizeof(PfwParamHeader) == 88);
static_assert(offsetof(PfwParamHeader, clientId) == 8);
static_assert(offsetof(PfwParamHeader, sequence) == 20);
static_assert(offsetof(PfwParamHeader, totalLength) == 32);
static_assert(offsetof(PfwParamHeader, magicEx) == 40);

constexpr std::size_t kMaxPayloadSize = INT32_MAX - sizeof(PfwParamHeader);
