#pragma once

#include "base/Owner.h"

enum class NamedMutexResult {
    None = 0,
    Created = 1,
    Exists = 2,
    // The name is free in this logon session but held machine-wide.
    ExistsGlobally = 3,
};

// Marks a name as taken by this instance. The mutexes are never owned; only their existence counts.
class NamedMutexPair {
public:
    // Both release what was held, and hold nothing unless the result is Created. None is a failure.
    NamedMutexResult CreateGlobalMutex(const char* name);
    NamedMutexResult CreateLocalAndGlobalMutex(const char* name);

    bool IsHeld() const { return static_cast<bool>(m_global); }
    void Close();

private:
    ZkCommon::UniqueHandle m_local;
    ZkCommon::UniqueHandle m_global;
};

// Looks for the name in this logon session, then machine-wide. Creates nothing.
NamedMutexResult QueryNamedMutex(const char* name);
