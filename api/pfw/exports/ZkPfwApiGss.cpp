#include "ZkPfwApi.h"

#include "exports/EventExports.h"
#include "exports/PatternExports.h"
#include "wire/PfwPatterns.h"
#include "wire/PfwSettings.h"

PfwStatus zkPfwGssEnableEvent(void* hPfw, PfwGssCallback callback, void* context)
{
    return RunSubscription("zkPfwGssEnableEvent", hPfw, PFW_EVENT_GSS, callback, context);
}

PfwStatus zkPfwGssIsEventEnabled(PfwBool* pbEnabled)
{
    return RunSubscriptionTest("zkPfwGssIsEnabled", PFW_EVENT_GSS, pbEnabled);
}

PfwStatus zkPfwGssEnable(void* hPfw, PfwBool on)
{
    return RunExport("zkPfwGssEnable", hPfw,
                     [&](ServiceCall& call) { return call.Send(PfwApiCode::GssEnable, on); });
}

PfwStatus zkPfwGssIsEnabled(void* hPfw, PfwBool* pbEnable)
{
    return RunExport("zkPfwGssIsEnabled", hPfw, [&](ServiceCall& call) {
        if (!pbEnable)
            return call.Refuse("pbEnable == NULL");
        return call.Query(PfwApiCode::GssIsEnabled, *pbEnable);
    });
}

PfwStatus zkPfwGssLoadPattern(void* hPfw, const wchar_t* pwszPatternFile)
{
    return RunLoadPattern({"zkPfwGssLoadPattern", "Exit zkPfwGssLoadPattern"}, PfwApiCode::GssLoadPattern,
                          hPfw, pwszPatternFile);
}

PfwStatus zkPfwGssUnloadPattern(void* hPfw)
{
    return RunExport({"zkPfwGssUnloadPattern", "Exit zkPfwGssUnloadPattern"}, hPfw,
                     [](ServiceCall& call) { return call.Send(PfwApiCode::GssUnloadPattern); });
}

PfwStatus zkPfwGssGetLastPattern(void* hPfw, const wchar_t* pwszDirectory, const wchar_t* pwszPatternName,
                                 wchar_t* out, PfwCount* pSize)
{
    return RunGetLastPattern({"zkPfwGssGetLastPattern", "Exit zkPfwGssGetLastPattern"},
                             PfwApiCode::GssGetLastPattern, hPfw, pwszDirectory, pwszPatternName, out, pSize);
}

PfwStatus zkPfwGssSetLeavePatternCount(void* hPfw, const wchar_t* pwszDirectory, const wchar_t* /*unused*/,
                                       int count)
{
    return RunSetLeavePatternCount({"zkPfwGssSetLeavePatternCount", "Exit zkPfwGssSetLeavePatternCount"},
                                   PfwApiCode::GssSetLeavePatternCount, hPfw, pwszDirectory, count);
}

PfwStatus zkPfwGssGetVirusName(void* hPfw, char* buffer, PfwCount* pSize)
{
    return RunExport({"zkPfwGssGetVirusName", "Exit zkPfwGssGetVirusName"}, hPfw, [&](ServiceCall& call) {
        if (!pSize || *pSize > INT32_MAX)
            return call.Refuse("pSize == NULL");
        if (!PayloadSize(kVirusNameRequest.fixedSize, *pSize, kVirusNameRequest.recordSize))
            return call.Fail(PFW_ERR_NO_MEMORY, "Failed to allocate memory");
        return call.RequestList(
            PfwApiCode::GssGetVirusName, kVirusNameRequest, *pSize, {},
            [&](PfwConstBytes reply) { return ReadName(reply, kVirusName, buffer, *pSize); });
    });
}

PfwStatus zkPfwGssSetExceptLimit(void* hPfw, PfwWord limit)
{
    return RunExport("zkPfwGssSetExceptLimit", hPfw,
                     [&](ServiceCall& call) { return call.Send(PfwApiCode::GssSetExceptLimit, limit); });
}

PfwStatus zkPfwGssGetExceptLimit(void* hPfw, PfwWord* pwLimit)
{
    return RunExport("zkPfwGssGetExceptLimit", hPfw, [&](ServiceCall& call) {
        if (!pwLimit)
            return call.Refuse("pwLimit = NULL");
        return call.Query(PfwApiCode::GssGetExceptLimit, *pwLimit);
    });
}

PfwStatus zkPfwGssAddExceptRule(void* hPfw, PfwWord value, const PfwRule* pGssRule)
{
    return RunExport("zkPfwGssAddExceptRule", hPfw, [&](ServiceCall& call) {
        if (!pGssRule)
            return call.Refuse("pGssRule = NULL");
        if (pGssRule->Type != PFW_RULE_GSS_EXCEPTION)
            return call.Refuse("pRule->Type = %d", pGssRule->Type);
        return call.Send(PfwApiCode::GssAddExceptRule, PfwGssExceptRule{value, *pGssRule});
    });
}

PfwStatus zkPfwGssDeleteExceptRuleRange(void* hPfw, PfwWord first, PfwWord last)
{
    return RunExport("zkPfwGssDeleteExceptRuleRange", hPfw, [&](ServiceCall& call) {
        return call.Send(PfwApiCode::GssDeleteExceptRuleRange, PfwWordPair{first, last});
    });
}

PfwStatus zkPfwGssPassModeEnable(void* hPfw, PfwBool on)
{
    return RunExport("zkPfwGssPassModeEnable", hPfw,
                     [&](ServiceCall& call) { return call.Send(PfwApiCode::GssPassModeEnable, on); });
}

PfwStatus zkPfwGssPassModeIsEnabled(void* hPfw, PfwBool* pbEnable)
{
    return RunExport("zkPfwGssPassModeIsEnabled", hPfw, [&](ServiceCall& call) {
        if (!pbEnable)
            return call.Refuse("pbEnable == NULL");
        return call.Query(PfwApiCode::GssPassModeIsEnabled, *pbEnable);
    });
}
