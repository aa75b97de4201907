#include "local/HashDll.h"

#include "ServicePresence.h"
#include "log/Log.h"

bool CHashDll::Init()
{
    std::string folder;
    GetInstallPathA(folder);
    if (folder.empty() || !Load((folder + "ZkHash.dll").c_str())) {
        LogError("CHashDll::Init load library error");
        return false;
    }
    if (!zkGnxGetHashValue) {
        LogError("CHashDll::Init GetProcAddress error");
        return false;
    }
    return true;
}

void CHashDll::ResolveProcs(bool loaded)
{
    Bind(zkGnxGetHashValue, "zkGnxGetHashValue", loaded);
}
