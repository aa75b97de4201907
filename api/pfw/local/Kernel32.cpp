#include "local/Kernel32.h"

void Kernel32::ResolveProcs(bool loaded)
{
    Bind(RegisterServiceProcess, "RegisterServiceProcess", loaded);
    Bind(IsWow64Process, "IsWow64Process", loaded);
    Bind(Wow64DisableWow64FsRedirection, "Wow64DisableWow64FsRedirection", loaded);
    Bind(Wow64RevertWow64FsRedirection, "Wow64RevertWow64FsRedirection", loaded);
    Bind(GetSystemInfo, "GetSystemInfo", loaded);
    Bind(GetNativeSystemInfo, "GetNativeSystemInfo", loaded);
}

CWow64FsRedir::CWow64FsRedir()
{
    m_kernel32.Load("kernel32.dll");
    BOOL underWow64 = FALSE;
    if (!m_kernel32.IsWow64Process || !m_kernel32.IsWow64Process(GetCurrentProcess(), &underWow64))
        return;
    m_redirectionOff = underWow64 && m_kernel32.Wow64DisableWow64FsRedirection &&
                       m_kernel32.Wow64DisableWow64FsRedirection(&m_oldValue);
}

void CWow64FsRedir::Revert()
{
    if (m_redirectionOff && m_kernel32.Wow64RevertWow64FsRedirection)
        m_redirectionOff = !m_kernel32.Wow64RevertWow64FsRedirection(m_oldValue);
}
