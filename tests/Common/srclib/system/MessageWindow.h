#pragma once

#include "base/Owner.h"

#include <optional>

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

    ZkCommon::Owner<HWND, DestroyWindow> m_window;
};
