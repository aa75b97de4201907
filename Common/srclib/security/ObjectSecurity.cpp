#include "security/ObjectSecurity.h"

#include "base/Owner.h"
#include "utility/Utility.h"

#include <aclapi.h>
#include <sddl.h>

#include <iterator>

using ZkCommon::UniqueLocal;

namespace {

constexpr wchar_t kAuthenticatedUsersReadWrite[] = L"D:(A;OICI;GRGW;;;AU)";
constexpr wchar_t kLowIntegrityLabel[] = L"S:(ML;;NW;;;LW)";
constexpr char kAllAppPackagesSid[] = "S-1-15-2-1";
constexpr char kEveryoneSid[] = "S-1-1-0";

using Descriptor = UniqueLocal<PSECURITY_DESCRIPTOR>;

Descriptor Parse(const wchar_t* sddl)
{
    Descriptor descriptor;
    ConvertStringSecurityDescriptorToSecurityDescriptorW(sddl, SDDL_REVISION_1, descriptor.Put(), nullptr);
    return descriptor;
}

// Null when the text could not be parsed or holds no such list.
ACL* ListOf(const Descriptor& descriptor, decltype(&GetSecurityDescriptorDacl) read)
{
    BOOL present = FALSE;
    BOOL defaulted = FALSE;
    ACL* list = nullptr;
    return descriptor && read(descriptor.Get(), &present, &list, &defaulted) && present ? list : nullptr;
}

bool Apply(HANDLE object, SECURITY_INFORMATION what, ACL* dacl, ACL* label)
{
    const DWORD error = SetSecurityInfo(object, SE_KERNEL_OBJECT, what, nullptr, nullptr, dacl, label);
    SetLastError(error);
    return error == ERROR_SUCCESS;
}

bool ApplyLowLabel(HANDLE object, bool resultWithoutLabel)
{
    const Descriptor descriptor = Parse(kLowIntegrityLabel);
    ACL* label = ListOf(descriptor, GetSecurityDescriptorSacl);
    return label ? Apply(object, LABEL_SECURITY_INFORMATION, nullptr, label) : resultWithoutLabel;
}

EXPLICIT_ACCESS_A GrantReadWrite(PSID group)
{
    EXPLICIT_ACCESS_A entry{};
    entry.grfAccessPermissions = GENERIC_READ | GENERIC_WRITE;
    entry.grfAccessMode = GRANT_ACCESS;
    entry.grfInheritance = NO_INHERITANCE;
    entry.Trustee.TrusteeForm = TRUSTEE_IS_SID;
    entry.Trustee.TrusteeType = TRUSTEE_IS_GROUP;
    entry.Trustee.ptstrName = static_cast<char*>(group);
    return entry;
}

bool Fail(const char* format, DWORD error)
{
    LogError({format, ZkCommon::UtilityLogSite()}, error);
    SetLastError(error);
    return false;
}

} // namespace

bool LowerObjectSecurity(HANDLE object)
{
    const Descriptor descriptor = Parse(kAuthenticatedUsersReadWrite);
    ACL* dacl = ListOf(descriptor, GetSecurityDescriptorDacl);
    // A system that knows no labels keeps nobody out by them.
    return dacl && Apply(object, DACL_SECURITY_INFORMATION, dacl, nullptr) && ApplyLowLabel(object, true);
}

bool SetObjectToLowIntegrity(HANDLE object)
{
    return ApplyLowLabel(object, false);
}

bool SetOjectApplicationPremission(const char* name, SE_OBJECT_TYPE type)
{
    Descriptor descriptor;
    ACL* oldDacl = nullptr;
    if (const DWORD error = GetNamedSecurityInfoA(name, type, DACL_SECURITY_INFORMATION, nullptr, nullptr,
                                                  &oldDacl, nullptr, descriptor.Put()))
        return Fail("GetNamedSecurityInfo failed, Error: %u", error);

    UniqueLocal<PSID> appPackages;
    if (!ConvertStringSidToSidA(kAllAppPackagesSid, appPackages.Put()))
        return Fail("ConvertStringSidToSid - pSIDAllAppPackage failed, LastError: %d", GetLastError());
    UniqueLocal<PSID> everyone;
    if (!ConvertStringSidToSidA(kEveryoneSid, everyone.Put()))
        return Fail("ConvertStringSidToSid - pSIDSpecialAdd failed, LastError: %d", GetLastError());

    EXPLICIT_ACCESS_A entries[] = {GrantReadWrite(appPackages.Get()), GrantReadWrite(everyone.Get())};
    UniqueLocal<ACL*> newDacl;
    if (const DWORD error = SetEntriesInAclA(std::size(entries), entries, oldDacl, newDacl.Put()))
        return Fail("SetEntriesInAcl failed, Error: %d", error);
    if (const DWORD error = SetNamedSecurityInfoA(const_cast<char*>(name), type, DACL_SECURITY_INFORMATION,
                                                  nullptr, nullptr, newDacl.Get(), nullptr))
        return Fail("SetNamedSecurityInfo failed, Error: %d", error);
    return true;
}
