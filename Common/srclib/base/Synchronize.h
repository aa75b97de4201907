#pragma once

#include "base/Win32.h"

namespace ZkCommon::Synchronize {

class Base {
public:
    Base() = default;
    Base(const Base&) = delete;
    Base& operator=(const Base&) = delete;
    virtual ~Base() = default;

    virtual void Lock() = 0;
    virtual void Unlock() = 0;
};

// A re-entrant lock. The library uses it instead of std::mutex, which costs the host a TLS slot for
// every load of the DLL.
class CriticalSection : public Base {
public:
    CriticalSection() { InitializeCriticalSection(&m_section); }
    ~CriticalSection() override { DeleteCriticalSection(&m_section); }

    void Lock() override { EnterCriticalSection(&m_section); }
    void Unlock() override { LeaveCriticalSection(&m_section); }

private:
    CRITICAL_SECTION m_section;
};

// Holds a lock to the end of the scope.
class SingleLock {
public:
    explicit SingleLock(Base& lock) : m_lock(lock) { m_lock.Lock(); }
    SingleLock(const SingleLock&) = delete;
    SingleLock& operator=(const SingleLock&) = delete;
    virtual ~SingleLock() { m_lock.Unlock(); }

private:
    Base& m_lock;
};

} // namespace ZkCommon::Synchronize
