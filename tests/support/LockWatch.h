#pragma once

#include "support/ImportPatch.h"

#include <atomic>

// Tells when another thread of the test program runs into a critical section that the thread `owner` holds,
// so that a test need not guess how long "it has not got through" takes. One at a time.
class LockWatch {
public:
    explicit LockWatch(DWORD owner)
    {
        s_met = false;
        s_owner = owner;
    }

    ~LockWatch() { s_owner = kNobody; }

    bool WasMet() const { return s_met; }

private:
    static constexpr DWORD kNobody = MAXDWORD;

    // It uses nothing of the object, as a thread may still be in here when that is gone.
    static void WINAPI Enter(CRITICAL_SECTION* section)
    {
        while (!TryEnterCriticalSection(section)) {
            if (HandleToULong(section->OwningThread) == s_owner)
                s_met = true;
            Sleep(1);
        }
    }

    static inline std::atomic<DWORD> s_owner = kNobody;
    static inline std::atomic<bool> s_met = false;
    ImportPatch m_patch{"EnterCriticalSection", Enter};
};
