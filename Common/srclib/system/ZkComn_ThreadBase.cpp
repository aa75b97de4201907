#include "system/ZkComn_ThreadBase.h"

namespace ZkCommon::Thread {

namespace {

constexpr DWORD kResumeFailed = MAXDWORD;

[[noreturn]] void Throw(DWORD code, int line = __builtin_LINE())
{
    throw new Exception(code, "ZkComn_ThreadBase", line);
}

} // namespace

bool Base::Create(const AccessControl::SecurityAttributes& attributes, ThreadProcedure procedure,
                  void* argument)
{
    CheckProcedure(procedure);
    unsigned id = 0;
    const auto handle = _beginthreadex(attributes.Get(), 0, procedure, argument, CREATE_SUSPENDED, &id);
    if (!handle)
        Throw(ERROR_SERVICE_NO_THREAD);

    const UniqueHandle old(std::exchange(m_handle, reinterpret_cast<HANDLE>(handle)));
    m_id = id;
    return true;
}

bool Base::Start(const bool& wait, const DWORD* timeoutMs, const int& priority)
{
    CheckCreated(true);
    if (!SetThreadPriority(m_handle, priority) || ResumeThread(m_handle) == kResumeFailed)
        Throw(GetLastError());
    return !wait || Wait(timeoutMs);
}

bool Base::Wait(const DWORD* timeoutMs)
{
    CheckCreated(true);
    const DWORD result = WaitForSingleObject(m_handle, timeoutMs ? *timeoutMs : INFINITE);
    if (result != WAIT_OBJECT_0)
        Throw(result == WAIT_FAILED ? GetLastError() : result);
    return true;
}

bool Base::IsRunning() const
{
    if (!CheckCreated(false))
        return false;
    // The exit code cannot tell: a procedure may return STILL_ACTIVE.
    const DWORD result = WaitForSingleObject(m_handle, 0);
    if (result == WAIT_FAILED)
        Throw(GetLastError());
    return result == WAIT_TIMEOUT;
}

bool Base::Close()
{
    CheckCreated(true);
    const bool closed = CloseHandle(m_handle);
    Reset();
    if (!closed)
        Throw(GetLastError());
    return true;
}

bool Base::Terminate()
{
    if (!TerminateThread(m_handle, ERROR_OPERATION_ABORTED))
        Throw(GetLastError());
    return true;
}

void Base::Reset()
{
    m_handle = nullptr;
    m_id = 0;
}

bool Base::CheckCreated(const bool& throwIfNot) const
{
    const bool created = m_handle && m_id;
    if (!created && throwIfNot)
        Throw(ERROR_INVALID_HANDLE);
    return created;
}

bool Base::CheckProcedure(ThreadProcedure procedure)
{
    if (!procedure)
        Throw(ERROR_INVALID_HANDLE);
    return true;
}

} // namespace ZkCommon::Thread
