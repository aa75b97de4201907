#pragma once

#include "security/SecurityDescriptor.h"

// Inheritable attributes for the named events, mutexes and file mappings that all users share with the
// service. Only LocalSystem and Administrators get full access, so create and open such an object asking
// for no more than its use needs (CreateEventEx, CreateMutexEx).
class DefSecAttr : public SECURITY_ATTRIBUTES {
public:
    enum class Users { MayChange, MayOnlyWait };

    explicit DefSecAttr(Users users = Users::MayChange) noexcept;
    DefSecAttr(const DefSecAttr&) = delete;
    DefSecAttr& operator=(const DefSecAttr&) = delete;
    virtual ~DefSecAttr() = default;

    // Null, which means the process's default security, when the descriptor could not be built.
    SECURITY_ATTRIBUTES* Get() { return lpSecurityDescriptor ? this : nullptr; }

private:
    ZkCommon::AccessControl::SecurityDescriptor m_descriptor;
};
