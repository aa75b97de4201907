#pragma once

#include "base/Owner.h"

#include <span>

namespace ZkCommon::AccessControl {

struct AllowEntry {
    WELL_KNOWN_SID_TYPE group;
    ACCESS_MASK rights;
};

// An absolute security descriptor together with its access list. Moving it keeps its address.
class SecurityDescriptor {
public:
    // Makes the entries, in their order, the whole access list. Gives a Win32 code; a failure changes
    // nothing.
    DWORD SetDacl(std::span<const AllowEntry> entries) noexcept;

    // Null until an access list has been set.
    SECURITY_DESCRIPTOR* Get() const { return m_block.Get(); }

private:
    UniqueLocal<SECURITY_DESCRIPTOR*> m_block;
};

} // namespace ZkCommon::AccessControl
