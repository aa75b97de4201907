#include "ZkPfwApi.h"

#include "exports/EventExports.h"
#include "wire/PfwSettings.h"
#include "wire/PfwText.h"

PfwStatus zkPfwApfEnableEvent(void* hPfw, PfwApfCallback callback, void* context)
{
    return RunSubscription("zkPfwApfEnableEvent", hPfw, kApfEvents, callback, context);
}

PfwStatus zkPfwApfIsEventEnabled(PfwBool* pbEnabled)
{
    return RunSubscriptionTest("zkPfwApfIsEventEnabled", kApfEvents, pbEnabled);
}

PfwStatus zkPfwApfInitialize(void* hPfw, PfwDword seconds, PfwWord value)
{
    return RunExport({"zkPfwApfInitialize", "Exit zkPfwApfInitialize"}, hPfw, [&](ServiceCall& call) {
        return call.Send(PfwApiCode::ApfInitialize, PfwApfSetup{MillisecondsOf(seconds), value});
    });
}

PfwStatus zkPfwApfGetHash(void* hPfw, const wchar_t* pwszAppPath, PfwHash hash)
{
    return RunExport("zkPfwApfGetHash", hPfw, [&](ServiceCall& call) {
        if (!pwszAppPath || !hash)
            return call.Refuse("pwszAppPath == NULL");
        const auto path = WholeText(pwszAppPath);
        if (!path)
            return call.Refuse("pwszAppPath is too long");
        call.ReportFailureAs(PFW_ERR_HASH_RECALC);
        return call.Send(PfwApiCode::ApfGetHash, PfwPathAndHash{*path, {}}, [&](PfwConstBytes reply) {
            return ReadBytes(reply, offsetof(PfwPathAndHash, hash),
                             std::as_writable_bytes(std::span(hash, PFW_HASH_SIZE)));
        });
    });
}

PfwStatus zkPfwAppfEnableNfc(void* hPfw, PfwBool on)
{
    return RunExport("zkPfwAppfEnableNfc", hPfw,
                     [&](ServiceCall& call) { return call.Send(PfwApiCode::AppfEnableNfc, on); });
}

PfwStatus zkPfwAppfIsNfcEnabled(void* hPfw, PfwBool* pbEnable)
{
    return RunExport("zkPfwAppfIsNfcEnabled", hPfw, [&](ServiceCall& call) {
        if (!pbEnable)
            return call.Refuse("pbEnable is NULL");
        return call.Query(PfwApiCode::AppfIsNfcEnabled, *pbEnable);
    });
}
