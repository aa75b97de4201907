#include "system/GEvent.h"

#include "security/DefSecAttr.h"
#include "system/ObjectName.h"
#include "system/StartThread.h"

#include <iterator>

using ZkCommon::UniqueHandle;

namespace {

constexpr DWORD kWaitAndChange = SYNCHRONIZE | EVENT_MODIFY_STATE;
constexpr char kAnswerSuffix[] = "_RET";

} // namespace

BOOL CGEvent::Create(const char* name)
{
    return Attach(name, [](const char* fullName) {
        return CreateEventExA(DefSecAttr().Get(), fullName, CREATE_EVENT_MANUAL_RESET, kWaitAndChange);
    });
}

BOOL CGEvent::Open(const char* name)
{
    return Attach(name, [](const char* fullName) { return OpenEventA(kWaitAndChange, FALSE, fullName); });
}

BOOL CGEvent::Attach(const char* name, HANDLE (*obtain)(const char* fullName))
{
    Close();
    if (!name)
        return FALSE;
    m_name = name;
    const std::string signalName = MakeGlobalObjectName(m_name);
    const std::string answerName = signalName + kAnswerSuffix;
    if (answerName.size() >= MAX_PATH)
        return FALSE;

    UniqueHandle signal(obtain(signalName.c_str()));
    if (!signal)
        return FALSE;
    m_answer.Reset(obtain(answerName.c_str()));
    if (!m_answer)
        return FALSE;
    m_signal = std::move(signal);
    return TRUE;
}

BOOL CGEvent::Pulse()
{
    return PulseEvent(m_signal.Get());
}

BOOL CGEvent::PulseAndWait(DWORD timeoutMs)
{
    return ResetEvent(m_answer.Get()) && Pulse() &&
           WaitForSingleObject(m_answer.Get(), timeoutMs) == WAIT_OBJECT_0;
}

void CGEvent::SetMessageTarget(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    m_window = window;
    m_message = message;
    m_wParam = wParam;
    m_lParam = lParam;
}

void CGEvent::SetCallback(Callback callback, void* argument, BOOL answerWanted)
{
    m_callback = callback;
    m_argument = argument;
    m_answerWanted = answerWanted;
}

BOOL CGEvent::StartSendThread()
{
    return StartWatcher(&CGEvent::Send);
}

BOOL CGEvent::StartPostThread()
{
    if (!StartWatcher(&CGEvent::Post))
        return FALSE;
    SetThreadPriority(m_watcher.Get(), THREAD_PRIORITY_IDLE);
    return TRUE;
}

BOOL CGEvent::StartCallbackThread()
{
    return m_callback && StartWatcher(&CGEvent::Call);
}

BOOL CGEvent::StartWatcher(Reaction reaction)
{
    if (!m_signal || m_watcher)
        return FALSE;
    m_stop.Reset(CreateEventA(nullptr, FALSE, FALSE, nullptr));
    if (!m_stop)
        return FALSE;
    m_reaction = reaction;
    m_watcher = ZkCommon::StartThread(Watch, this);
    return static_cast<bool>(m_watcher);
}

unsigned CGEvent::Watch(void* self)
{
    auto& event = *static_cast<CGEvent*>(self);
    // The stop event comes first, so that it wins when both are set.
    const HANDLE awaited[] = {event.m_stop.Get(), event.m_signal.Get()};
    while (WaitForMultipleObjects(std::size(awaited), awaited, FALSE, INFINITE) == WAIT_OBJECT_0 + 1)
        (event.*event.m_reaction)();
    return 0;
}

void CGEvent::Send()
{
    SendMessageA(m_window, m_message, m_wParam, m_lParam);
    SetEvent(m_answer.Get());
}

void CGEvent::Post()
{
    if (m_window)
        PostMessageA(m_window, m_message, m_wParam, m_lParam);
}

void CGEvent::Call()
{
    m_callback(m_name.c_str(), m_argument);
    if (m_answerWanted)
        SetEvent(m_answer.Get());
}

void CGEvent::Close()
{
    if (m_watcher && SetEvent(m_stop.Get()))
        WaitForSingleObject(m_watcher.Get(), INFINITE);
    m_watcher.Reset();
    m_stop.Reset();
    m_signal.Reset();
    if (m_answer)
        SetEvent(m_answer.Get());
    m_answer.Reset();
    m_window = nullptr;
}

BOOL CGEventHolder::ListenCallback(const char* name, CGEvent::Callback callback, void* argument,
                                   BOOL answerWanted)
{
    if (!m_event.Create(name))
        return FALSE;
    m_event.SetCallback(callback, argument, answerWanted);
    return CloseUnless(m_event.StartCallbackThread());
}

BOOL CGEventHolder::ListenPost(const char* name, HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (!m_event.Create(name))
        return FALSE;
    m_event.SetMessageTarget(window, message, wParam, lParam);
    return CloseUnless(m_event.StartPostThread());
}

BOOL CGEventHolder::ListenSend(const char* name, HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (!m_event.Create(name))
        return FALSE;
    m_event.SetMessageTarget(window, message, wParam, lParam);
    return CloseUnless(m_event.StartSendThread());
}

BOOL CGEventHolder::CloseUnless(BOOL listening)
{
    if (!listening)
        m_event.Close();
    return listening;
}

BOOL CGEventHolder::Signal(const char* name)
{
    const BOOL pulsed = m_event.Open(name) && m_event.Pulse();
    m_event.Close();
    return pulsed;
}

BOOL CGEventHolder::SignalAndWait(const char* name)
{
    const BOOL answered = m_event.Open(name) && m_event.PulseAndWait(kAnswerTimeoutMs);
    m_event.Close();
    return answered;
}
