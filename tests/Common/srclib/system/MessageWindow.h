#pragma once

#include "base/Owner.h"

#include <optional>
#include <string>

// To the end of the scope the thread has a desktop of its own. With the first window on a desktop Wine starts
// a process that holds the test's output open until nobody uses that desktop: on the shared one, the whole
// run.
class PrivateDesktop {
public:
    PrivateDesktop() { SetThreadDesktop(m_own.Get()); }
    ~PrivateDesktop() { SetThreadDesktop(m_shared); }

private:
    const HDESK m_shared = GetThreadDesktop(GetCurrentThreadId());
    const std::string m_name = "ZkTest" + std::to_string(GetCurrentProcessId());
    const ZkCommon::Owner<HDESK, CloseDesktop> m_own{
        CreateDesktopA(m_name.c_str(), nullptr, nullptr, 0, GENERIC_ALL, nullptr)};
};

// A window of the calling thread that notes the parameters of WM_APP and replies with kReply.
class MessageWindow {
public:
    static constexpr LRESULT kReply = 77;

    MessageWindow()
        : m_window(CreateWindowA("Static", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr))
    {
        SetWindowLongPtrA(Get(), GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
        SetWindowLongPtrA(Get(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Receive));
    }

    HWND Get() const { return m_window.Get(); }

    std::optional<std::pair<WPARAM, LPARAM>> received;
    bool wasSent = false;

private:
    static LRESULT CALLBACK Receive(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
    {
        if (message != WM_APP)
            return DefWindowProcA(window, message, wParam, lParam);
        auto* self = reinterpret_cast<MessageWindow*>(GetWindowLongPtrA(window, GWLP_USERDATA));
        self->received = {wParam, lParam};
        self->wasSent = InSendMessage();
        return kReply;
    }

    const PrivateDesktop m_desktop;
    ZkCommon::Owner<HWND, DestroyWindow> m_window;
};
