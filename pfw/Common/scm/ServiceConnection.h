// Open handles of the Service Control Manager, for names of either width.
#pragma once

#include "base/Owner.h"

namespace Scm {

using UniqueService = ZkCommon::Owner<SC_HANDLE, CloseServiceHandle>;

inline UniqueService OpenManager(DWORD access)
{
    return UniqueService(OpenSCManagerA(nullptr, nullptr, access));
}

inline UniqueService Open(const UniqueService& manager, const char* name, DWORD access)
{
    return UniqueService(OpenServiceA(manager.Get(), name, access));
}

inline UniqueService Open(const UniqueService& manager, const wchar_t* name, DWORD access)
{
    return UniqueService(OpenServiceW(manager.Get(), name, access));
}

// A service together with the manager that it was opened through. False when either did not open.
class Connection {
public:
    template <typename Char>
    Connection(DWORD managerAccess, const Char* name, DWORD serviceAccess)
        : m_manager(OpenManager(managerAccess)),
          m_service(m_manager ? Open(m_manager, name, serviceAccess) : UniqueService())
    {}

    explicit operator bool() const { return bool(m_service); }
    SC_HANDLE Get() const { return m_service.Get(); }

private:
    UniqueService m_manager;
    UniqueService m_service;
};

} // namespace Scm
