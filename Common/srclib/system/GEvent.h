#pragma once

#include "base/Owner.h"

#include <string>

// A machine-wide broadcast signal with an answer event. Signals are pulses: only a watcher that waits at that
// moment sees one, so a watcher that is still starting or busy with an earlier signal misses it.
class CGEvent {
public:
    using Callback = void (*)(const char* name, void* argument);

    CGEvent() = default;
    CGEvent(const CGEvent&) = delete;
    CGEvent& operator=(const CGEvent&) = delete;
    virtual ~CGEvent() { Close(); }

    // Both close first. They fail for a name whose events' names would not fit into MAX_PATH characters.
    BOOL Create(const char* name);
    BOOL Open(const char* name);
    const char* GetName() const { return m_name.c_str(); }

    BOOL Pulse();
    BOOL PulseAndWait(DWORD timeoutMs);

    // The watcher reads these without a lock: set them before it starts.
    void SetMessageTarget(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void SetCallback(Callback callback, void* argument, BOOL answerWanted);

    // One watcher at a time, on a created or opened signal. The send watcher always answers, the post
    // watcher never does.
    BOOL StartSendThread();
    BOOL StartPostThread();
    BOOL StartCallbackThread();

    // Releases a waiting signaller. It joins the watcher, so it must run neither in the callback nor on the
    // thread that a send watcher is waiting for.
    void Close();

private:
    using Reaction = void (CGEvent::*)();

    BOOL Attach(const char* name, HANDLE (*obtain)(const char* fullName));
    BOOL StartWatcher(Reaction reaction);
    static unsigned __stdcall Watch(void* self);

    void Send();
    void Post();
    void Call();

    std::string m_name;
    ZkCommon::UniqueHandle m_signal;
    ZkCommon::UniqueHandle m_answer;

    ZkCommon::UniqueHandle m_watcher;
    ZkCommon::UniqueHandle m_stop;
    Reaction m_reaction = nullptr;

    HWND m_window = nullptr;
    UINT m_message = 0;
    WPARAM m_wParam = 0;
    LPARAM m_lParam = 0;

    Callback m_callback = nullptr;
    void* m_argument = nullptr;
    BOOL m_answerWanted = FALSE;
};

// Listens to one signal, or sends one. Every operation ends the listening before it.
class CGEventHolder {
public:
    // A listener may miss the pulse, so the wait for its answer cannot be endless.
    static constexpr DWORD kAnswerTimeoutMs = 10000;

    BOOL ListenCallback(const char* name, CGEvent::Callback callback, void* argument, BOOL answerWanted);
    BOOL ListenPost(const char* name, HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    BOOL ListenSend(const char* name, HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    BOOL Signal(const char* name);
    BOOL SignalAndWait(const char* name);

private:
    BOOL CloseUnless(BOOL listening);

    CGEvent m_event;
};
