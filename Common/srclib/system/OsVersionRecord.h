#pragma once

#include "base/Win32.h"
#include "system/OsVersion.h"

#include <atomic>

namespace ZkCommon::System {

// What the system reported about its version. An empty record answers every question false.
struct OsVersionRecord {
    enum class Detail { Basic, Extended };

    // A failed read leaves the record empty and the reason in the thread's last error.
    bool Read(Detail detail);

    bool IsInRange(OsVersionCode code) const;
    bool IsExactly(OsVersionCode code) const;
    bool IsKind(OsVersionKind kind) const;

    bool Is9x() const { return info.dwPlatformId == VER_PLATFORM_WIN32_WINDOWS; }
    bool Is9x(DWORD minor) const
    {
        return Is9x() && info.dwMajorVersion == 4 && info.dwMinorVersion == minor;
    }
    bool IsNT() const { return info.dwPlatformId == VER_PLATFORM_WIN32_NT; }
    bool IsNT(DWORD major) const { return IsNT() && info.dwMajorVersion == major; }
    bool IsNT(DWORD major, DWORD minor) const { return IsNT(major) && info.dwMinorVersion == minor; }

    bool IsNTAtLeast(DWORD major, DWORD minor) const
    {
        return (IsNT() && info.dwMajorVersion > major) || (IsNT(major) && info.dwMinorVersion >= minor);
    }

    OSVERSIONINFOEXA info{};
};

// A record that the first thread to ask reads, for all threads and for good.
class CachedOsVersion {
public:
    constexpr explicit CachedOsVersion(OsVersionRecord::Detail detail) : m_detail(detail) {}

    const OsVersionRecord& Get();

    // 0 until the read has failed.
    DWORD GetError() const { return m_error; }

private:
    static BOOL CALLBACK Fill(INIT_ONCE* once, void* self, void** context);

    const OsVersionRecord::Detail m_detail;
    INIT_ONCE m_once = INIT_ONCE_STATIC_INIT;
    OsVersionRecord m_record;
    std::atomic<DWORD> m_error = ERROR_SUCCESS;
};

} // namespace ZkCommon::System
