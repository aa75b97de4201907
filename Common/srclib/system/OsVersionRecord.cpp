#include "system/OsVersionRecord.h"

namespace ZkCommon::System {

bool OsVersionRecord::Read(Detail detail)
{
    info = {};
    info.dwOSVersionInfoSize = detail == Detail::Basic ? sizeof(OSVERSIONINFOA) : sizeof(OSVERSIONINFOEXA);
    if (GetVersionExA(reinterpret_cast<OSVERSIONINFOA*>(&info)))
        return true;
    info = {};
    return false;
}

bool OsVersionRecord::IsInRange(OsVersionCode code) const
{
    switch (code) {
    case OsVersionCode::Win9x:
        return Is9x();
    case OsVersionCode::WinNT:
        return IsNT();
    case OsVersionCode::WinNT4:
        return IsNT(4);
    case OsVersionCode::XPOrServer2003:
        return IsNT(5) && IsNTAtLeast(5, 1);
    case OsVersionCode::XPOrLater:
        return IsNTAtLeast(5, 1);
    case OsVersionCode::VistaOrLater:
        return IsNTAtLeast(6, 0);
    case OsVersionCode::Win7OrLater:
        return IsNTAtLeast(6, 1);
    case OsVersionCode::Win8OrLater:
        return IsNTAtLeast(6, 2);
    case OsVersionCode::Win81OrLater:
        return IsNTAtLeast(6, 3);
    case OsVersionCode::Win10OrLater:
        return IsNTAtLeast(10, 0);
    default:
        return false;
    }
}

bool OsVersionRecord::IsExactly(OsVersionCode code) const
{
    switch (code) {
    case OsVersionCode::Exactly9xFamily:
        return Is9x();
    case OsVersionCode::ExactlyNTFamily:
        return IsNT();
    case OsVersionCode::Exactly95:
        return Is9x(0);
    case OsVersionCode::Exactly98:
        return Is9x(10);
    case OsVersionCode::ExactlyMe:
        return Is9x(90);
    case OsVersionCode::ExactlyNT3:
        return IsNT(3);
    case OsVersionCode::ExactlyNT4:
        return IsNT(4);
    case OsVersionCode::Exactly2000:
        return IsNT(5, 0);
    case OsVersionCode::ExactlyXP:
        return IsNT(5, 1);
    case OsVersionCode::ExactlyXPSp2OrLater:
        return IsNT(5, 1) && info.wServicePackMajor >= 2;
    case OsVersionCode::ExactlyServer2003:
        return IsNT(5, 2);
    case OsVersionCode::ExactlyVista:
        return IsNT(6, 0);
    case OsVersionCode::ExactlyWin7:
        return IsNT(6, 1);
    case OsVersionCode::ExactlyWin8:
        return IsNT(6, 2);
    case OsVersionCode::ExactlyWin81:
        return IsNT(6, 3);
    case OsVersionCode::ExactlyWin10:
        return IsNT(10, 0);
    default:
        return false;
    }
}

bool OsVersionRecord::IsKind(OsVersionKind kind) const
{
    const bool workstation = info.wProductType == VER_NT_WORKSTATION;
    switch (kind) {
    case OsVersionKind::WinMe:
        return Is9x(90);
    case OsVersionKind::Win9x:
        return Is9x();
    case OsVersionKind::Win2000:
        return IsNT(5, 0);
    case OsVersionKind::Server2003:
        return IsNT(5, 2) && info.wProductType == VER_NT_SERVER;
    case OsVersionKind::XP32:
        return IsNT(5, 1) && workstation;
    case OsVersionKind::XP64:
        return IsNT(5, 2) && workstation;
    case OsVersionKind::XP:
        return (IsNT(5, 1) || IsNT(5, 2)) && workstation;
    case OsVersionKind::NT6On32Bit:
        return IsNT(6) && !IsNative64Bit();
    case OsVersionKind::NT6On64Bit:
        return IsNT(6) && IsNative64Bit();
    case OsVersionKind::NT6:
        return IsNT(6);
    case OsVersionKind::WinNT:
        return IsNT();
    case OsVersionKind::Win2000OrLater:
        return IsNTAtLeast(5, 0);
    case OsVersionKind::XPOrLater:
        return IsNTAtLeast(5, 1);
    case OsVersionKind::VistaOrLater:
        return IsNTAtLeast(6, 0);
    default:
        return false;
    }
}

const OsVersionRecord& CachedOsVersion::Get()
{
    InitOnceExecuteOnce(&m_once, Fill, this, nullptr);
    return m_record;
}

BOOL CALLBACK CachedOsVersion::Fill(INIT_ONCE* /*once*/, void* self, void** /*context*/)
{
    auto& cache = *static_cast<CachedOsVersion*>(self);
    if (!cache.m_record.Read(cache.m_detail))
        cache.m_error = GetLastError();
    return TRUE;
}

} // namespace ZkCommon::System
