#include "system/NamedEvent.h"

#include "base/Owner.h"
#include "system/ObjectName.h"

using ZkCommon::UniqueHandle;

namespace {

UniqueHandle OpenGlobalEvent(std::string name, DWORD access)
{
    return UniqueHandle(OpenEventA(access, FALSE, MakeGlobalObjectName(std::move(name)).c_str()));
}

} // namespace

bool SetNamedEvent(std::string name)
{
    const UniqueHandle event = OpenGlobalEvent(std::move(name), EVENT_MODIFY_STATE);
    return event && SetEvent(event.Get());
}

bool SetNamedEvent(std::wstring name)
{
    const UniqueHandle event(
        OpenEventW(EVENT_MODIFY_STATE, FALSE, MakeGlobalObjectName(std::move(name)).c_str()));
    return event && SetEvent(event.Get());
}

bool ResetNamedEvent(const char* name)
{
    if (!name)
        return false;
    const UniqueHandle event = OpenGlobalEvent(name, EVENT_MODIFY_STATE);
    return event && ResetEvent(event.Get());
}

BOOL IsNamedEventPresent(const char* name)
{
    return name && OpenGlobalEvent(name, SYNCHRONIZE | EVENT_MODIFY_STATE);
}
