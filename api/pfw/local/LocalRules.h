// What three rule exports do without a handle: they work on the rule folder through the rule library, which
// is loaded for the one call. Calls take turns within the process. Each logs in its caller's name and
// trusts its arguments.
#pragma once

#include "ZkPfwTypes.h"
#include "log/Log.h"

PfwStatus ActivateRuleSetLocally(const PfwWord* indexes, PfwDword count, LogSite site = LogSite::Here());
PfwStatus UpdateHashValueLocally(const wchar_t* path, const PfwByte* hash, LogSite site = LogSite::Here());

// `noBottom` is set when the rule set has no bottom index; the rule library may use that result code too.
PfwStatus AddRuleToBottomLocally(PfwWord ruleSet, PfwRule& rule, bool& noBottom,
                                 LogSite site = LogSite::Here());
