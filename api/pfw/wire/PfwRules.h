// The payloads of the rule requests.
#pragma once

#include "wire/PfwPayload.h"

#pragma pack(push, 1)

// For a rule at a given place. The reply to a read has the same layout.
struct PfwRuleAtIndex {
    PfwWord ruleSet;
    PfwShort index;
    PfwRule rule;
    std::uint8_t zero = 0;
};

// For a rule that goes to the top or the bottom of its set.
struct PfwRuleAtEnd {
    PfwWord ruleSet;
    PfwRule rule;
    std::uint8_t zero = 0;
};

struct PfwRuleDeletion {
    PfwWord ruleSet;
    PfwWord index;
    PfwDword value;
};

// The start of a request to edit a rule set. The set's rules and one zero byte follow.
struct PfwRuleSetEdit {
    PfwWord ruleSet;
    PfwRuleSet header;
};

// The start of a request to read a rule set, and of its reply. The rules follow, or room for them and three
// zero bytes.
struct PfwRuleSetQuery {
    PfwWord ruleSet;
    std::uint8_t zero[6];
    PfwCount count;
    PfwRuleSet header;
};

#pragma pack(pop)

static_assert(sizeof(PfwRuleAtIndex) == 2850 && offsetof(PfwRuleAtIndex, rule) == 4);
static_assert(sizeof(PfwRuleAtEnd) == 2848 && offsetof(PfwRuleAtEnd, rule) == 2);
static_assert(sizeof(PfwRuleDeletion) == 8);
static_assert(sizeof(PfwRuleSetEdit) == 138);
static_assert(sizeof(PfwRuleSetQuery) == 152 && offsetof(PfwRuleSetQuery, count) == 8);

constexpr std::size_t kRuleSetEditFixedSize = sizeof(PfwRuleSetEdit) + 1;

// Rule-set indexes, in either direction. Six zero bytes follow them.
constexpr PfwListLayout kRuleSetIndexList{.recordSize = sizeof(PfwWord), .fixedSize = sizeof(PfwCount) + 6};

constexpr PfwListLayout kRuleList{.recordSize = sizeof(PfwRule),
                                  .fixedSize = sizeof(PfwRuleSetQuery) + 3,
                                  .countOffset = offsetof(PfwRuleSetQuery, count),
                                  .recordsOffset = sizeof(PfwRuleSetQuery)};

// ReadList for a rule set: its header, and as many of its rules as `count` has room for behind that.
[[nodiscard]] bool ReadRuleSet(PfwConstBytes payload, PfwRuleSet* ruleSet, PfwCount& count);
