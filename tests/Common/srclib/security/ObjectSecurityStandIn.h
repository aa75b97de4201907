#pragma once

#include "base/Owner.h"
#include "support/ImportPatch.h"

#include <aclapi.h>

// Wine reports success without doing anything when a label is set through SetSecurityInfo, and when a kernel
// object's security is read or set by name. To the end of the scope those calls work, by name on file
// mappings.
class ObjectSecurityStandIn {
    static DWORD Store(HANDLE object, SECURITY_INFORMATION what, ACL* dacl, ACL* label)
    {
        SECURITY_DESCRIPTOR descriptor;
        InitializeSecurityDescriptor(&descriptor, SECURITY_DESCRIPTOR_REVISION);
        SetSecurityDescriptorDacl(&descriptor, dacl != nullptr, dacl, FALSE);
        SetSecurityDescriptorSacl(&descriptor, label != nullptr, label, FALSE);
        return SetKernelObjectSecurity(object, what, &descriptor) ? ERROR_SUCCESS : GetLastError();
    }

    static DWORD WINAPI Set(HANDLE object, SE_OBJECT_TYPE, SECURITY_INFORMATION what, PSID, PSID, ACL* dacl,
                            ACL* label)
    {
        return Store(object, what, dacl, label);
    }

    static DWORD WINAPI GetByName(const char* name, SE_OBJECT_TYPE type, SECURITY_INFORMATION what,
                                  PSID* owner, PSID* group, ACL** dacl, ACL** label,
                                  PSECURITY_DESCRIPTOR* descriptor)
    {
        const ZkCommon::UniqueHandle mapping(OpenFileMappingA(READ_CONTROL, FALSE, name));
        return mapping ? GetSecurityInfo(mapping.Get(), type, what, owner, group, dacl, label, descriptor)
                       : GetLastError();
    }

    static DWORD WINAPI SetByName(char* name, SE_OBJECT_TYPE, SECURITY_INFORMATION what, PSID, PSID,
                                  ACL* dacl, ACL* label)
    {
        const ZkCommon::UniqueHandle mapping(OpenFileMappingA(WRITE_DAC, FALSE, name));
        return mapping ? Store(mapping.Get(), what, dacl, label) : GetLastError();
    }

    const ImportPatch m_set{"SetSecurityInfo", Set};
    const ImportPatch m_getByName{"GetNamedSecurityInfoA", GetByName};
    const ImportPatch m_setByName{"SetNamedSecurityInfoA", SetByName};
};
