#include "system/OsVersion.h"

#include "system/Library.h"
#include "system/OsVersionRecord.h"

#include <atomic>

using ZkCommon::System::CachedOsVersion;
using ZkCommon::System::OsVersionRecord;

namespace {

constinit CachedOsVersion g_basicVersion(OsVersionRecord::Detail::Basic);
constinit CachedOsVersion g_extendedVersion(OsVersionRecord::Detail::Extended);
constinit std::atomic<WORD> g_nativeArchitecture = PROCESSOR_ARCHITECTURE_UNKNOWN;

OsVersionRecord ReadAfresh(OsVersionRecord::Detail detail)
{
    OsVersionRecord record;
    record.Read(detail);
    return record;
}

} // namespace

bool IsOsVersion(OsVersionCode code)
{
    return g_basicVersion.Get().IsInRange(code);
}

bool IsOsVersionEx(OsVersionCode code, char* csdOut)
{
    OsVersionRecord record;
    if (!record.Read(OsVersionRecord::Detail::Extended) && !record.Read(OsVersionRecord::Detail::Basic))
        return false;
    if (csdOut)
        lstrcpynA(csdOut, record.info.szCSDVersion, kServicePackTextSize);
    return record.IsExactly(code);
}

BOOL IsWinXP()
{
    return g_basicVersion.Get().IsNT(5, 1);
}

BOOL IsWinXPSp1OrLater()
{
    const OsVersionRecord record = ReadAfresh(OsVersionRecord::Detail::Extended);
    return (record.IsNT(5, 1) && record.info.wServicePackMajor != 0) || record.IsNTAtLeast(5, 2);
}

BOOL IsWin2000OrLater()
{
    return ReadAfresh(OsVersionRecord::Detail::Basic).IsNTAtLeast(5, 0);
}

BOOL IsWinNT4()
{
    return ReadAfresh(OsVersionRecord::Detail::Basic).IsNT(4);
}

namespace ZkCommon::System {

bool IsOsVersionKind(const OsVersionKind& kind)
{
    return g_extendedVersion.Get().IsKind(kind);
}

DWORD GetOsVersionError()
{
    return g_extendedVersion.GetError();
}

bool HasOsVersionError()
{
    return GetOsVersionError() != ERROR_SUCCESS;
}

bool IsNative64Bit()
{
    if (g_nativeArchitecture == PROCESSOR_ARCHITECTURE_UNKNOWN) {
        Library::Base kernel;
        decltype(&GetNativeSystemInfo) getNativeSystemInfo = nullptr;
        if (!kernel.Load("kernel32.dll") || !kernel.Bind(getNativeSystemInfo, "GetNativeSystemInfo"))
            return false;
        SYSTEM_INFO system{};
        getNativeSystemInfo(&system);
        g_nativeArchitecture = system.wProcessorArchitecture;
    }
    return g_nativeArchitecture == PROCESSOR_ARCHITECTURE_AMD64;
}

} // namespace ZkCommon::System
