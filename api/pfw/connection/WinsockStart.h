#pragma once

#include "base/Win32.h"

// Windows Sockets may count its starts without a lock (Wine's does), and a lost step lets a clean-up close
// every socket of the process. The library's starts and clean-ups therefore take turns.
inline constinit SRWLOCK g_winsockStartLock = SRWLOCK_INIT;

// One start of Windows Sockets 2.2, cleaned up at the end of its life. The host counts on the same
// counter, so a start that failed is never cleaned up.
class WinsockStart {
public:
    WinsockStart()
    {
        WSADATA data;
        AcquireSRWLockExclusive(&g_winsockStartLock);
        m_error = WSAStartup(MAKEWORD(2, 2), &data);
        ReleaseSRWLockExclusive(&g_winsockStartLock);
    }

    ~WinsockStart()
    {
        if (m_error == 0) {
            AcquireSRWLockExclusive(&g_winsockStartLock);
            WSACleanup();
            ReleaseSRWLockExclusive(&g_winsockStartLock);
        }
    }

    WinsockStart(const WinsockStart&) = delete;
    WinsockStart& operator=(const WinsockStart&) = delete;

    int Error() const { return m_error; }

private:
    int m_error;
};
