// Questions about the Windows version that the system reports to this process. A question that is not
// in a function's family, and any question after a failed version read, is answered false.
#pragma once

#include "base/Win32.h"

#include <cstddef>
#include <cstdint>

enum class OsVersionCode : std::int32_t {
    // For IsOsVersion.
    Win9x = 0,
    WinNT,
    WinNT4,
    XPOrServer2003,
    XPOrLater,
    VistaOrLater,
    Win7OrLater,
    Win8OrLater,
    Win81OrLater,
    Win10OrLater,

    // For IsOsVersionEx.
    Exactly9xFamily = 16,
    ExactlyNTFamily,
    Exactly95,
    Exactly98,
    ExactlyMe,
    ExactlyNT3,
    ExactlyNT4,
    Exactly2000,
    ExactlyXP,
    ExactlyXPSp2OrLater,
    ExactlyServer2003,
    ExactlyVista,
    ExactlyWin7,
    ExactlyWin8,
    ExactlyWin81,
    ExactlyWin10,
};

// Reads the version once.
bool IsOsVersion(OsVersionCode code);

constexpr std::size_t kServicePackTextSize = 128;

// Reads the version on every call. `csdOut`, of kServicePackTextSize, receives the service pack's name.
bool IsOsVersionEx(OsVersionCode code, char* csdOut = nullptr);

BOOL IsWinXP();
BOOL IsWinXPSp1OrLater();
BOOL IsWin2000OrLater();
BOOL IsWinNT4();

namespace ZkCommon::System {

enum class OsVersionKind : std::int32_t {
    WinMe = 0,
    Win9x,
    Win2000,
    Server2003,
    XP32,
    XP64,
    XP,
    NT6On32Bit,
    NT6On64Bit,
    NT6,
    WinNT,
    Win2000OrLater,
    XPOrLater,
    VistaOrLater,
};

// Reads the version once, and keeps the error if that fails.
bool IsOsVersionKind(const OsVersionKind& kind);
DWORD GetOsVersionError();
bool HasOsVersionError();

// True on an x64 system only, whatever the process is.
bool IsNative64Bit();

} // namespace ZkCommon::System
