#include "security/ZkComn_SecurityAttributes.h"

namespace ZkCommon::AccessControl {

namespace {

constexpr char kSourceFile[] = "ZkComn_SecurityAttributes";

struct Rights {
    ObjectKind kind;
    ACCESS_MASK administrators;
    ACCESS_MASK powerUsers;
    ACCESS_MASK localSystem;
    ACCESS_MASK users; // Authenticated Users, Users and Interactive alike
    ACCESS_MASK creatorOwner;
};

constexpr Rights SameForAll(ObjectKind kind, ACCESS_MASK mask)
{
    return {kind, mask, mask, mask, mask, mask};
}

constexpr Rights kRights[] = {
    {ObjectKind::File, 0x11013F, 0x10002F, 0x11013F, 0x100029, 0x1F01FF},
    {ObjectKind::Folder, 0x1100C7, 0x100087, 0x1100C7, 0x100081, 0x1F01FF},
    {ObjectKind::Service, 0x101F7, 0x18D, 0x1F5, 0x185, 0xF01FF},
    {ObjectKind::RegistryKey, 0x10037, 0x37, 0x10037, 0x9, 0xF003F},
    {ObjectKind::Process, 0x100FFB, 0x100E92, 0x100FFB, 0x100410, 0x1F0FFF},
    {ObjectKind::Thread, 0x1000FB, 0x10006A, 0x1000FB, 0x100048, 0x1F03FB},
    SameForAll(ObjectKind::EventWaitAndSignal, SYNCHRONIZE | EVENT_MODIFY_STATE),
    SameForAll(ObjectKind::EventFull, EVENT_ALL_ACCESS),
    SameForAll(ObjectKind::MutexWaitAndQuery, SYNCHRONIZE | MUTANT_QUERY_STATE),
    SameForAll(ObjectKind::MutexFull, MUTEX_ALL_ACCESS),
};

const Rights* FindRights(ObjectKind kind)
{
    for (const Rights& rights : kRights) {
        if (rights.kind == kind)
            return &rights;
    }
    return nullptr;
}

const Rights& RequireRights(ObjectKind kind)
{
    const Rights* rights = FindRights(kind);
    if (!rights)
        throw new Exception(ERROR_NOT_SUPPORTED, kSourceFile, __LINE__);
    return *rights;
}

DWORD Grant(SecurityDescriptor& descriptor, const Rights& rights)
{
    const AllowEntry entries[] = {
        {WinBuiltinAdministratorsSid, rights.administrators},
        {WinBuiltinPowerUsersSid, rights.powerUsers},
        {WinLocalSystemSid, rights.localSystem},
        {WinAuthenticatedUserSid, rights.users},
        {WinBuiltinUsersSid, rights.users},
        {WinInteractiveSid, rights.users},
        {WinCreatorOwnerSid, rights.creatorOwner},
    };
    return descriptor.SetDacl(entries);
}

} // namespace

SecurityAttributes::SecurityAttributes(const ObjectKind& kind, const bool& inherit) noexcept
    : SECURITY_ATTRIBUTES{}, m_kind(kind), m_inherit(inherit)
{
    // Not through Build: even an exception that is caught costs the host a TLS slot.
    const Rights* rights = FindRights(kind);
    if (rights && Grant(m_descriptor, *rights) == ERROR_SUCCESS)
        FillRecord();
}

SECURITY_ATTRIBUTES* SecurityAttributes::Get() const
{
    // The system only reads the record, but its functions do not say so.
    return m_kind == ObjectKind::None ? nullptr : const_cast<SecurityAttributes*>(this);
}

bool SecurityAttributes::Build()
{
    BuildDacl(m_descriptor, m_kind);
    FillRecord();
    return true;
}

bool SecurityAttributes::BuildDacl(SecurityDescriptor& descriptor, const ObjectKind& kind)
{
    if (const DWORD error = Grant(descriptor, RequireRights(kind)))
        throw new Exception(HRESULT_FROM_WIN32(error), error, kSourceFile, __LINE__);
    return true;
}

bool SecurityAttributes::GetAccessMasks(const ObjectKind& kind, DWORD& administrators, DWORD& powerUsers,
                                        DWORD& localSystem, DWORD& authenticatedUsers, DWORD& users,
                                        DWORD& creatorOwner, DWORD& interactive)
{
    administrators = powerUsers = localSystem = authenticatedUsers = users = creatorOwner = interactive = 0;
    const Rights& rights = RequireRights(kind);
    administrators = rights.administrators;
    powerUsers = rights.powerUsers;
    localSystem = rights.localSystem;
    authenticatedUsers = users = interactive = rights.users;
    creatorOwner = rights.creatorOwner;
    return true;
}

void SecurityAttributes::FillRecord()
{
    nLength = sizeof(SECURITY_ATTRIBUTES);
    lpSecurityDescriptor = m_descriptor.Get();
    bInheritHandle = m_inherit;
}

} // namespace ZkCommon::AccessControl
