#include "utility/FileVersion.h"

#include "utility/VersionResource.h"

std::optional<VS_FIXEDFILEINFO> ReadFixedFileInfo(const char* path, HMODULE module)
{
    return ZkCommon::VersionResource(path, module).GetFixedInfo();
}

BOOL GetModuleFileVersion(DWORD* versionMS, DWORD* versionLS, const char* path, HMODULE module)
{
    const auto info = ReadFixedFileInfo(path, module);
    if (!info)
        return FALSE;
    if (versionMS)
        *versionMS = info->dwFileVersionMS;
    if (versionLS)
        *versionLS = info->dwFileVersionLS;
    return TRUE;
}
