#pragma once

#include "security/ZkComn_SecurityAttributes.h"
#include "system/StartThread.h"

namespace ZkCommon::Thread {

class Exception : public ZkCommon::Exception::Base {
public:
    using Base::Base;
};

// One thread, driven by one other. Every failure throws Exception*, with ERROR_INVALID_HANDLE when there is
// no thread or procedure. Destruction and Reset neither stop the thread nor close its handle.
class Base {
public:
    Base() = default;
    Base(const Base&) = delete;
    Base& operator=(const Base&) = delete;
    virtual ~Base() = default;

    // The thread is suspended until Start. It takes the place of one held before, which runs on.
    bool Create(const AccessControl::SecurityAttributes& attributes, ThreadProcedure procedure,
                void* argument);

    // A null time-out waits without limit. When the time is up, WAIT_TIMEOUT is thrown and the thread runs
    // on.
    bool Start(const int& priority) { return Start(false, nullptr, priority); }
    bool StartAndWait(const DWORD* timeoutMs, const int& priority)
    {
        return Start(true, timeoutMs, priority);
    }
    bool Start(const bool& wait, const DWORD* timeoutMs, const int& priority);
    bool Wait(const DWORD* timeoutMs);

    // A suspended thread counts as running; no thread does not.
    bool IsRunning() const;

    // Closes the handle, in any state of the thread.
    bool Close();

    // Ends the thread with ERROR_OPERATION_ABORTED, and keeps holding it.
    bool Terminate();
    void Reset();

    bool CheckCreated(const bool& throwIfNot) const;
    static bool CheckProcedure(ThreadProcedure procedure);

    HANDLE GetHandle() const { return m_handle; }
    DWORD GetThreadId() const { return m_id; }
    static DWORD GetCurrentThreadId() { return ::GetCurrentThreadId(); }

private:
    HANDLE m_handle = nullptr;
    DWORD m_id = 0;
};

} // namespace ZkCommon::Thread
