#include "ZkPfwApi.h"

#include "handles/ZkPfwApiCom.h"
#include "wire/PfwLists.h"

PfwStatus zkPfwStiEnable(void* hPfw, PfwBool on)
{
    ExportText text("zkPfwStiEnable");
    text.invalidHandle = L"cannot find hPfw";
    return RunExport(text, hPfw, [&](ServiceCall& call) { return call.Send(PfwApiCode::StiEnable, on); });
}

PfwStatus zkPfwStiIsEnabled(void* hPfw, PfwBool* pbEnable)
{
    return RunExport("zkPfwStiIsEnabled", hPfw, [&](ServiceCall& call) {
        if (!pbEnable)
            return call.Refuse("pbEnable == NULL");
        return call.Query(PfwApiCode::StiIsEnabled, *pbEnable);
    });
}

PfwStatus zkPfwStiClear(void* hPfw)
{
    return RunExport("zkPfwStiClear", hPfw,
                     [](ServiceCall& call) { return call.Send(PfwApiCode::StiClear); });
}

PfwStatus zkPfwStiGetInfo(void* hPfw, PfwStiInfo* buffer, PfwCount* pSize)
{
    return RunExport("zkPfwStiGetInfo", hPfw, [&](ServiceCall& call) {
        if (!pSize)
            return call.Refuse("pSize == NULL");
        return call.QueryList(PfwApiCode::StiGetInfo, kStiList, buffer, *pSize);
    });
}
