#pragma once

#include "handles/ZkPfwApiCom.h"
#include "system/OsVersion.h"

// RunExport for a feature that older versions of Windows lack. They are refused first, with the line
// `tooOld`.
template <typename Body>
PfwStatus RunExportSince(OsVersionCode version, LogFormat tooOld, const ExportText& text, void* hPfw,
                         Body body) noexcept
{
    return RunUngatedExport(text, hPfw, [&](ServiceCall& call) -> PfwStatus {
        if (!IsOsVersion(version))
            return call.Fail(PFW_ERR_UNSUPPORTED_OS, tooOld);
        const PfwStatus status = call.Gate();
        return status != PFW_OK ? status : body(call);
    });
}
