#include "security/DefSecAttr.h"

namespace {

// One list serves every kind of object, so it holds the rights of each.
constexpr ACCESS_MASK kUseEvent = SYNCHRONIZE | EVENT_MODIFY_STATE;
constexpr ACCESS_MASK kUseMapping = SECTION_QUERY | SECTION_MAP_READ | SECTION_MAP_WRITE;
constexpr ACCESS_MASK kWaitAndChange = kUseEvent | kUseMapping;

} // namespace

DefSecAttr::DefSecAttr(Users users) noexcept : SECURITY_ATTRIBUTES{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE}
{
    const ZkCommon::AccessControl::AllowEntry entries[] = {
        {WinLocalSystemSid, GENERIC_ALL},
        {WinBuiltinAdministratorsSid, GENERIC_ALL},
        {WinWorldSid, users == Users::MayChange ? kWaitAndChange : SYNCHRONIZE},
    };
    m_descriptor.SetDacl(entries);
    lpSecurityDescriptor = m_descriptor.Get();
}
