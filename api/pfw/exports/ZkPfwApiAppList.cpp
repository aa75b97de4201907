#include "ZkPfwApi.h"

#include "exports/PatternExports.h"
#include "wire/PfwPatterns.h"
#include "wire/PfwSettings.h"

#include <algorithm>

namespace {

constexpr PfwWord kLowestAction = 1;
constexpr PfwWord kHighestAction = 2;

} // namespace

PfwStatus zkPfwAppListEnable(void* hPfw, PfwBool on)
{
    return RunExport("zkPfwAppListEnable", hPfw,
                     [&](ServiceCall& call) { return call.Send(PfwApiCode::AppListEnable, on); });
}

PfwStatus zkPfwAppListIsEnabled(void* hPfw, PfwBool* pbEnable)
{
    return RunExport({"zkPfwAppListIsEnabled", "Exit zkPfwAppListIsEnabled(%d)"}, hPfw,
                     [&](ServiceCall& call) {
                         if (!pbEnable)
                             return call.Refuse("pbEnable == NULL");
                         return call.Query(PfwApiCode::AppListIsEnabled, *pbEnable);
                     });
}

PfwStatus zkPfwAppListLoadPattern(void* hPfw, const wchar_t* pwszPatternFile)
{
    return RunLoadPattern({"zkPfwAppListLoadPattern", "Exit zkPfwAppListLoadPattern"},
                          PfwApiCode::AppListLoadPattern, hPfw, pwszPatternFile);
}

PfwStatus zkPfwAppListUnloadPattern(void* hPfw)
{
    return RunExport({"zkPfwAppListUnloadPattern", "Exit zkPfwAppListUnloadPattern"}, hPfw,
                     [](ServiceCall& call) { return call.Send(PfwApiCode::AppListUnloadPattern); });
}

PfwStatus zkPfwAppListGetLastPattern(void* hPfw, const wchar_t* pwszDirectory, const wchar_t* pwszPatternName,
                                     wchar_t* out, PfwCount* pSize)
{
    return RunGetLastPattern({"zkPfwAppListGetLastPattern", "Exit zkPfwAppListGetLastPattern"},
                             PfwApiCode::AppListGetLastPattern, hPfw, pwszDirectory, pwszPatternName, out,
                             pSize);
}

PfwStatus zkPfwAppListSetLeavePatternCount(void* hPfw, const wchar_t* pwszDirectory,
                                           const wchar_t* /*unused*/, int count)
{
    return RunSetLeavePatternCount(
        {"zkPfwAppListSetLeavePatternCount", "Exit zkPfwAppListSetLeavePatternCount"},
        PfwApiCode::AppListSetLeavePatternCount, hPfw, pwszDirectory, count);
}

PfwStatus zkPfwAppListSetAskMode(void* hPfw, PfwWord first, PfwWord second)
{
    return RunExport("zkPfwAppListSetAskMode", hPfw, [&](ServiceCall& call) {
        return call.Send(PfwApiCode::AppListSetAskMode, PfwWordPair{first, second});
    });
}

PfwStatus zkPfwAppListAddItem(void* hPfw, const wchar_t* pwszAppName, const PfwHash hash, PfwWord wAction)
{
    return RunExport("zkPfwAppListAddItem", hPfw, [&](ServiceCall& call) -> PfwStatus {
        if (!pwszAppName || !*pwszAppName)
            return call.Refuse("pwszAppName = NULL");
        if (wAction < kLowestAction || wAction > kHighestAction)
            return call.Refuse("wAction = %d", wAction);
        if (!hash)
            return PFW_ERR_INVALID_PARAMETER;
        PfwAppListItem item{{CutText(pwszAppName, kAppListNameLength), {}}, wAction};
        std::copy_n(hash, PFW_HASH_SIZE, item.program.hash);
        return call.Send(PfwApiCode::AppListAddItem, item);
    });
}

PfwStatus zkPfwAppListSetWhiteListType(void* hPfw, PfwDword type)
{
    return RunExport("zkPfwAppListSetWhiteListType", hPfw,
                     [&](ServiceCall& call) { return call.Send(PfwApiCode::AppListSetWhiteListType, type); });
}

PfwStatus zkPfwAppListGetWhiteListType(void* hPfw, PfwDword* pdwWhiteListType)
{
    return RunExport("zkPfwAppListGetWhiteListType", hPfw, [&](ServiceCall& call) {
        if (!pdwWhiteListType)
            return call.Refuse("pdwWhiteListType is NULL");
        return call.Query(PfwApiCode::AppListGetWhiteListType, *pdwWhiteListType);
    });
}
