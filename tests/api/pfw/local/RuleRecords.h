// Rules by their offsets, apart from the library's own structs.
#pragma once

#include "ZkPfwTypes.h"
#include "standins/service/Bytes.h"

constexpr size_t kRuleSize = 2845;
constexpr size_t kPathBytes = 522;

// The stand-in hash library takes a file's first 20 bytes for its hash.
inline constexpr char kProgramHash[] = "0123456789abcdefghij";

struct ProgramField {
    uint32_t ruleType;
    size_t path;
    size_t hash;
    size_t systemFlag;
};

constexpr ProgramField kApplication{1, 784, 1306, 1326};
constexpr ProgramField kTeredo{6, 788, 1310, 1330};

// No hash yet, and no zero outside the program's fields.
inline StandIn::Bytes RuleFor(std::wstring_view path, const ProgramField& field = kApplication)
{
    StandIn::Bytes rule = StandIn::Bytes::Pattern(kRuleSize);
    rule.U32(136, field.ruleType).Put(field.path, StandIn::Bytes(kPathBytes + 20 + 4)).Text(field.path, path);
    return rule;
}

inline StandIn::Bytes Hashed(StandIn::Bytes rule, const ProgramField& field = kApplication)
{
    return rule.Text(field.hash, kProgramHash);
}

inline PfwRule* AsRule(StandIn::Bytes& rule)
{
    return reinterpret_cast<PfwRule*>(rule.Data());
}
