#include "log/ZkDbg.h"

#include "base/ErrorOut.h"

namespace ZkCommon::Library {

bool ZkDbg::OnLoad(bool loaded, DWORD* error)
{
    if (!loaded) {
        ZkDbgInitialize = nullptr;
        ZkDbgUninitialize = nullptr;
        ZkDbgTrace = nullptr;
        SetReady(false);
        return true;
    }

    bool complete = true;
    const auto bind = [&](auto& entry, const char* name) {
        DWORD code = ERROR_SUCCESS;
        if (!Bind(entry, name, &code)) {
            complete = false;
            Report(error, code);
        }
    };
    bind(ZkDbgInitialize, "ZkDbgInitialize");
    bind(ZkDbgUninitialize, "ZkDbgUninitialize");
    bind(ZkDbgTrace, "ZkDbgTrace");
    SetReady(complete);
    return complete;
}

} // namespace ZkCommon::Library
