#include "system/MessagePump.h"

#include <optional>

namespace ZkCommon::System {

namespace {

// QS_ALLINPUT together with touch and pointer input, which the headers for Windows Vista leave out.
constexpr DWORD kAnyInput = 0x1CFF;
constexpr DWORD kInputArrived = WAIT_OBJECT_0 + 1;

void DispatchQueue(std::optional<int>& quitCode)
{
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT)
            quitCode = static_cast<int>(message.wParam);
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
}

} // namespace

DWORD WaitWithMessagePump(HANDLE handle, DWORD timeoutMs)
{
    std::optional<int> quitCode;
    DWORD result = kInputArrived;
    while (result == kInputArrived) {
        DispatchQueue(quitCode);
        result = MsgWaitForMultipleObjects(1, &handle, FALSE, timeoutMs, kAnyInput);
    }
    // No window takes this message: without it the thread's own loop would never end.
    if (quitCode)
        PostQuitMessage(*quitCode);
    return result;
}

} // namespace ZkCommon::System
