#pragma once

#include "ZkPfwTypes.h"
#include "log/Log.h"

// Completes an application or Teredo rule in place: marks the system rule, or computes a hash that is still
// all zero. Gives 0, PFW_ERR_HASH_DLL, PFW_ERR_INVALID_PARAMETER for a path without a terminator, or the
// hash library's own code. A failure leaves the rule as it was.
int RecalcRuleHash(PfwRule* rule);

// RecalcRuleHash for an export: a failure is logged in the caller's name and gives PFW_ERR_HASH_RECALC.
PfwStatus HashOutgoingRule(PfwRule& rule, LogSite site = LogSite::Here());
