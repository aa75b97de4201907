// The payloads about pattern files, which the application list and the virus patterns have in common, and
// those of each alone.
#pragma once

#include "wire/PfwText.h"

constexpr std::size_t kPatternNameLength = 264;
constexpr std::size_t kAppListNameLength = PFW_MAX_PATH - 1;

#pragma pack(push, 1)

struct PfwPatternFolder {
    PfwTextField folder;
    PfwTextField patternName{};
    std::int32_t leaveCount = 0;
};

struct PfwLastPattern {
    PfwPatternFolder subject;
    PfwCount size;
    PfwWideChar name[kPatternNameLength]{};
};

struct PfwAppListItem {
    PfwPathAndHash program;
    PfwWord action;
};

struct PfwGssExceptRule {
    PfwWord value;
    PfwRule rule;
    std::uint8_t zero = 0;
};

#pragma pack(pop)

static_assert(sizeof(PfwPatternFolder) == 1048 && offsetof(PfwPatternFolder, leaveCount) == 1044);
static_assert(sizeof(PfwLastPattern) == 1584 && offsetof(PfwLastPattern, name) == 1056);
static_assert(sizeof(PfwAppListItem) == 544);
static_assert(sizeof(PfwGssExceptRule) == 2848);

constexpr PfwNameLayout kLastPatternName{offsetof(PfwLastPattern, size), sizeof(PfwWideChar),
                                         kPatternNameLength};

// The name of a virus is asked for like a list of characters.
constexpr PfwListLayout kVirusNameRequest{.recordSize = sizeof(char), .fixedSize = 16};
constexpr PfwNameLayout kVirusName{.sizeOffset = kVirusNameRequest.countOffset, .unitSize = sizeof(char)};
