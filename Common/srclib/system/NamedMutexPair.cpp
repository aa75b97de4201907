#include "system/NamedMutexPair.h"

#include "security/DefSecAttr.h"
#include "system/ObjectName.h"

using ZkCommon::UniqueHandle;
using enum NamedMutexResult;

namespace {

// Not a namespace: a name without one lands in the caller's logon session.
std::string MakeLocalName(const char* name)
{
    return std::string("Local_") + name;
}

bool IsUsableName(const char* name)
{
    return name && MakeGlobalObjectName(name).size() < MAX_PATH;
}

NamedMutexResult Claim(const std::string& fullName, UniqueHandle& holder)
{
    DefSecAttr attributes;
    UniqueHandle mutex(CreateMutexExA(attributes.Get(), fullName.c_str(), 0, SYNCHRONIZE));
    if (!mutex)
        return None;
    if (GetLastError() == ERROR_ALREADY_EXISTS)
        return Exists;
    holder = std::move(mutex);
    return Created;
}

bool IsPresent(const std::string& fullName)
{
    return static_cast<bool>(UniqueHandle(OpenMutexA(SYNCHRONIZE, FALSE, fullName.c_str())));
}

} // namespace

NamedMutexResult NamedMutexPair::CreateGlobalMutex(const char* name)
{
    Close();
    return IsUsableName(name) ? Claim(MakeGlobalObjectName(name), m_global) : None;
}

NamedMutexResult NamedMutexPair::CreateLocalAndGlobalMutex(const char* name)
{
    Close();
    const NamedMutexResult local = IsUsableName(name) ? Claim(MakeLocalName(name), m_local) : None;
    if (local != Created)
        return local;
    const NamedMutexResult global = Claim(MakeGlobalObjectName(name), m_global);
    if (global != Created)
        Close();
    return global == Exists ? ExistsGlobally : global;
}

void NamedMutexPair::Close()
{
    m_local.Reset();
    m_global.Reset();
}

NamedMutexResult QueryNamedMutex(const char* name)
{
    if (!IsUsableName(name))
        return None;
    if (IsPresent(MakeLocalName(name)))
        return Exists;
    return IsPresent(MakeGlobalObjectName(name)) ? ExistsGlobally : None;
}
