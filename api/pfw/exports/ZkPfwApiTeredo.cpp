#include "ZkPfwApi.h"

#include "exports/VersionGate.h"
#include "wire/PfwSettings.h"

namespace {

template <typename Body>
PfwStatus RunTeredoExport(const ExportText& text, void* hPfw, Body body) noexcept
{
    return RunExportSince(OsVersionCode::Win7OrLater, "Teredo not ot support before Win7", text, hPfw, body);
}

} // namespace

PfwStatus zkPfwTeredoSetEnable(void* hPfw, PfwBool on, PfwDword value)
{
    return RunTeredoExport("zkPfwSetTeredoEnable", hPfw, [&](ServiceCall& call) {
        return call.Send(PfwApiCode::TeredoSetEnable, PfwTeredoSwitch{on, value});
    });
}

PfwStatus zkPfwTeredoIsEnable(void* hPfw, PfwBool* pbEnable)
{
    return RunTeredoExport("zkPfwTeredoIsEnable", hPfw, [&](ServiceCall& call) {
        if (!pbEnable)
            return call.Refuse("pbEnable == NULL");
        return call.Send(PfwApiCode::TeredoIsEnable, PfwTeredoSwitch{}, [&](PfwConstBytes reply) {
            return ReadRecord(reply, offsetof(PfwTeredoSwitch, on), *pbEnable);
        });
    });
}
