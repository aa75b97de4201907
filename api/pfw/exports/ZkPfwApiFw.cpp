#include "ZkPfwApi.h"

#include "FirewallSettings.h"
#include "exports/VersionGate.h"
#include "local/RuleHash.h"
#include "wire/PfwSettings.h"

namespace {

constexpr char kNoQuarantine[] = "Quarantine not ot support before vista";

PfwStatus StoreFirewallSwitch(bool on)
{
    const DWORD others = ReadSetting(L"Status", 0) & ~kStatusFirewallOn;
    return WriteSetting(L"Status", on ? others | kStatusFirewallOn : others) ? PFW_OK
                                                                             : PFW_ERR_REGISTRY_WRITE;
}

} // namespace

PfwStatus zkPfwFwEnable(void* hPfw, PfwBool on)
{
    return RunHandleOptionalExport("zkPfwFwEnable", hPfw, [&](ServiceCall& call) {
        return hPfw ? call.Send(PfwApiCode::FwEnable, on) : call.Finish(StoreFirewallSwitch(on));
    });
}

PfwStatus zkPfwFwIsEnabled(void* hPfw, PfwBool* pbEnable)
{
    return RunExport("zkPfwFwIsEnabled", hPfw, [&](ServiceCall& call) {
        if (!pbEnable)
            return call.Refuse("pbEnable == NULL");
        return call.Query(PfwApiCode::FwIsEnabled, *pbEnable);
    });
}

PfwStatus zkPfwFwEmergencyLock(void* hPfw, PfwBool lock)
{
    return RunExport("zkPfwFwEmergencyLock", hPfw,
                     [&](ServiceCall& call) { return call.Send(PfwApiCode::FwEmergencyLock, lock); });
}

PfwStatus zkPfwFwIsEmergencyLocked(void* hPfw, PfwBool* pbLock)
{
    return RunExport("zkPfwFwIsEmergencyLocked", hPfw, [&](ServiceCall& call) {
        if (!pbLock)
            return call.Refuse("pbLock == NULL");
        return call.Query(PfwApiCode::FwIsEmergencyLocked, *pbLock);
    });
}

PfwStatus zkPfwFwGetLastEvent(void* hPfw, PfwFwEvent* pEvent)
{
    return RunExport("zkPfwFwGetLastEvent", hPfw, [&](ServiceCall& call) {
        if (!pEvent)
            return call.Refuse("pEvent == NULL");
        return call.Query(PfwApiCode::FwGetLastEvent, *pEvent);
    });
}

PfwStatus zkPfwFwQuarantineSetEnable(void* hPfw, PfwBool on)
{
    return RunExportSince(
        OsVersionCode::VistaOrLater, kNoQuarantine, "zkPfwFwQuarantineSetEnable", hPfw,
        [&](ServiceCall& call) { return call.Send(PfwApiCode::FwQuarantineSetEnable, on); });
}

PfwStatus zkPfwFwQuarantineIsEnable(void* hPfw, PfwBool* pbEnable)
{
    const auto body = [&](ServiceCall& call) {
        if (!pbEnable)
            return call.Refuse("pbEnable == NULL");
        return call.Query(PfwApiCode::FwQuarantineIsEnable, *pbEnable);
    };
    return RunExportSince(OsVersionCode::VistaOrLater, "FwQuarantine not ot support before vista",
                          "zkPfwFwQuarantineIsEnable", hPfw, body);
}

PfwStatus zkPfwFwQuarantineSetForceAllowRul(void* hPfw, PfwRule* pRule)
{
    const auto body = [&](ServiceCall& call) {
        if (!pRule)
            return call.Refuse("pRule == NULL");
        if (const PfwStatus status = HashOutgoingRule(*pRule); status != PFW_OK)
            return status;
        return call.Send(PfwApiCode::FwQuarantineSetForceAllowRul, PfwForceAllowRule{.rule = *pRule});
    };
    return RunExportSince(OsVersionCode::VistaOrLater, kNoQuarantine, "zkPfwFwQuarantineSetForceAllowRul",
                          hPfw, body);
}

PfwStatus zkPfwFwQuarantineIsSupported(PfwBool* pbSupported)
{
    return RunUngatedExport("zkPfwFwQuarantineIsSupported", nullptr, [&](ServiceCall& call) {
        if (!pbSupported)
            return call.Refuse("pbSupported == NULL");
        *pbSupported = IsOsVersion(OsVersionCode::VistaOrLater);
        LogNotice("zkPfwFwQuarantineIsSupported, bSupported = %d", *pbSupported);
        return call.Finish(PFW_OK);
    });
}
