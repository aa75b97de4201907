#pragma once

#include "system/DynLib.h"

// Entries of kernel32.dll that some versions of Windows lack. After Load, any of them may still be null.
class Kernel32 : public DynLib {
public:
    ~Kernel32() override { Unload(); }

    DWORD(WINAPI* RegisterServiceProcess)(DWORD processId, DWORD type) = nullptr;
    decltype(&::IsWow64Process) IsWow64Process = nullptr;
    decltype(&::Wow64DisableWow64FsRedirection) Wow64DisableWow64FsRedirection = nullptr;
    decltype(&::Wow64RevertWow64FsRedirection) Wow64RevertWow64FsRedirection = nullptr;
    decltype(&::GetSystemInfo) GetSystemInfo = nullptr;
    decltype(&::GetNativeSystemInfo) GetNativeSystemInfo = nullptr;

private:
    void ResolveProcs(bool loaded) override;
};

// While it lives, a 32-bit thread on 64-bit Windows sees the real system folder. Bound to that thread.
class CWow64FsRedir {
public:
    CWow64FsRedir();
    CWow64FsRedir(const CWow64FsRedir&) = delete;
    CWow64FsRedir& operator=(const CWow64FsRedir&) = delete;
    virtual ~CWow64FsRedir() { Revert(); }

    // Brings the redirection back before the end of the scope.
    void Revert();

private:
    Kernel32 m_kernel32;
    bool m_redirectionOff = false;
    void* m_oldValue = nullptr;
};
