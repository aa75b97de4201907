#pragma once

#include "base/Exception.h"
#include "security/SecurityDescriptor.h"

#include <cstdint>

namespace ZkCommon::AccessControl {

enum class ObjectKind : std::uint32_t {
    File = 0,
    Folder = 1,
    Service = 2,
    RegistryKey = 4,
    Process = 5,
    Thread = 6,
    EventWaitAndSignal = 9,
    EventFull = 10,
    MutexWaitAndQuery = 11,
    MutexFull = 12,
    None = 18,
};

// When a system call failed, the error code is its HRESULT and the second code is what the call gave.
class Exception : public ZkCommon::Exception::Base {
public:
    Exception(DWORD errorCode, DWORD secondCode, const char* sourceFile, int sourceLine)
        : Base(errorCode, sourceFile, sourceLine), m_secondCode(secondCode)
    {}
    Exception(DWORD errorCode, const char* sourceFile, int sourceLine)
        : Exception(errorCode, 0, sourceFile, sourceLine)
    {}

    DWORD GetSecondCode() const { return m_secondCode; }

private:
    DWORD m_secondCode;
};

// Attributes that let seven well-known groups in, with rights that fit the kind of object. The constructors
// never throw: attributes that could not be built are empty and give the default security.
class SecurityAttributes : public SECURITY_ATTRIBUTES {
public:
    SecurityAttributes() noexcept : SECURITY_ATTRIBUTES{} {}
    SecurityAttributes(const ObjectKind& kind, const bool& inherit) noexcept;
    SecurityAttributes(const SecurityAttributes&) = delete;
    SecurityAttributes& operator=(const SecurityAttributes&) = delete;
    virtual ~SecurityAttributes() = default;

    // What to pass to the system: null for ObjectKind::None.
    SECURITY_ATTRIBUTES* Get() const;

    // A new kind or flag takes effect with the next Build.
    ObjectKind GetObjectKind() const { return m_kind; }
    void SetObjectKind(const ObjectKind& kind) { m_kind = kind; }
    bool GetInheritHandle() const { return m_inherit; }
    void SetInheritHandle(const bool& inherit) { m_inherit = inherit; }

    // These throw Exception*, with ERROR_NOT_SUPPORTED for a kind that has no rights.
    bool Build();
    static bool BuildDacl(SecurityDescriptor& descriptor, const ObjectKind& kind);
    static bool GetAccessMasks(const ObjectKind& kind, DWORD& administrators, DWORD& powerUsers,
                               DWORD& localSystem, DWORD& authenticatedUsers, DWORD& users,
                               DWORD& creatorOwner, DWORD& interactive);

private:
    void FillRecord();

    SecurityDescriptor m_descriptor;
    ObjectKind m_kind = ObjectKind::None;
    bool m_inherit = false;
};

} // namespace ZkCommon::AccessControl
