#include "security/SecurityDescriptor.h"

namespace ZkCommon::AccessControl {

namespace {

constexpr DWORD kLargestEntry = sizeof(ACCESS_ALLOWED_ACE) + SECURITY_MAX_SID_SIZE;

bool Append(ACL* list, const AllowEntry& entry)
{
    alignas(SID) BYTE sid[SECURITY_MAX_SID_SIZE];
    DWORD size = sizeof(sid);
    return CreateWellKnownSid(entry.group, nullptr, sid, &size) &&
           AddAccessAllowedAce(list, ACL_REVISION, entry.rights, sid);
}

} // namespace

DWORD SecurityDescriptor::SetDacl(std::span<const AllowEntry> entries) noexcept
{
    const auto listSize = static_cast<DWORD>(sizeof(ACL) + entries.size() * kLargestEntry);
    UniqueLocal<SECURITY_DESCRIPTOR*> block(
        static_cast<SECURITY_DESCRIPTOR*>(LocalAlloc(LPTR, sizeof(SECURITY_DESCRIPTOR) + listSize)));
    if (!block)
        return ERROR_NOT_ENOUGH_MEMORY;

    auto* list = reinterpret_cast<ACL*>(block.Get() + 1);
    if (!InitializeSecurityDescriptor(block.Get(), SECURITY_DESCRIPTOR_REVISION) ||
        !InitializeAcl(list, listSize, ACL_REVISION))
        return GetLastError();
    for (const AllowEntry& entry : entries) {
        if (!Append(list, entry))
            return GetLastError();
    }
    if (!SetSecurityDescriptorDacl(block.Get(), TRUE, list, FALSE))
        return GetLastError();

    m_block = std::move(block);
    return ERROR_SUCCESS;
}

} // namespace ZkCommon::AccessControl
