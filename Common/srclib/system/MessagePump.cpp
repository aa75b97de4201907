#include "system/MessagePump.h"

namespace ZkCommon::System {

namespace {

// QS_ALLINPUT together with touch and pointer input, which the headers for Windows Vista leave out.
constexpr DWORD kAnyInput = 0x1CFF;
constexpr DWORD kInputArrived = WAIT_OBJECT_0 + 1;

void DispatchQueue()
{
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
}

} // namespace

DWORD WaitWithMessagePump(HANDLE handle, DWORD timeoutMs)
{
    DWORD result = kInputArrived;
    while (result == kInputArrived) {
        DispatchQueue();
        result = MsgWaitForMultipleObjects(1, &handle, FALSE, timeoutMs, kAnyInput);
    }
    return result;
}

} // namespace ZkCommon::System
