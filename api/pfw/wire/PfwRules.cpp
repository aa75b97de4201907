#include "wire/PfwRules.h"

bool ReadRuleSet(PfwConstBytes payload, PfwRuleSet* ruleSet, PfwCount& count)
{
    if (!ruleSet)
        return ReadList(payload, kRuleList, nullptr, count);

    PfwRuleSetQuery reply;
    if (!ReadRecord(payload, 0, reply) || !ReadList(payload, kRuleList, PFW_RULESET_RULES(ruleSet), count))
        return false;
    *ruleSet = reply.header;
    return true;
}
