#include "log/DebugLog.h"

#include "system/Session.h"

namespace ZkCommon {

using Synchronize::SingleLock;

DebugLog::DebugLog()
{
    if (InServiceSession()) {
        m_enable.Share("CORVANE_PFW_DEUBG_PARAM_1");
        m_levelMask.Share("CORVANE_PFW_DEUBG_PARAM_2");
        m_users.Share("CORVANE_PFW_DEUBG_PARAM_3");
    }
    SetSwitches(0, 0);
}

bool DebugLog::InServiceSession()
{
    bool serviceSession = false;
    return System::IsServiceSession(&serviceSession) && serviceSession;
}

bool DebugLog::IsInitialized() const
{
    SingleLock lock(m_stateLock);
    return m_initialized;
}

void DebugLog::SetInitialized(bool initialized)
{
    SingleLock lock(m_stateLock);
    m_initialized = initialized;
}

bool DebugLog::IsEnabled() const
{
    SingleLock lock(m_stateLock);
    return m_enable.Value() == 1;
}

bool DebugLog::IsLevelEnabled(DebugLogLevel level) const
{
    return (GetLevel() & static_cast<std::uint32_t>(level)) != 0;
}

std::uint32_t DebugLog::GetLevel() const
{
    SingleLock lock(m_stateLock);
    return m_levelMask.Value();
}

void DebugLog::SetSwitches(std::uint8_t enable, std::uint32_t levelMask)
{
    SingleLock lock(m_stateLock);
    m_enable.Value() = enable;
    m_levelMask.Value() = levelMask;
}

void DebugLog::IncrementUsers()
{
    SingleLock lock(m_stateLock);
    ++m_users.Value();
}

std::uint32_t DebugLog::DecrementUsers()
{
    SingleLock lock(m_stateLock);
    std::uint32_t users = m_users.Value();
    while (users != 0) {
        if (m_users.Value().compare_exchange_weak(users, users - 1))
            return users - 1;
    }
    return 0;
}

std::string DebugLog::GetModuleName() const
{
    SingleLock lock(m_stateLock);
    return m_moduleName;
}

void DebugLog::SetModuleName(const std::string& name)
{
    SingleLock lock(m_stateLock);
    m_moduleName = name;
}

} // namespace ZkCommon
