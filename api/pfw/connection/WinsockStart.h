#pragma once

#include "base/Win32.h"

// One start of Windows Sockets 2.2, cleaned up at the end of its life. The host counts on the same
// counter, so a start that failed is never cleaned up.
class WinsockStart {
public:
    WinsockStart()
    {
        WSADATA data;
        m_error = WSAStartup(MAKEWORD(2, 2), &data);
    }

    ~WinsockStart()
    {
        if (m_error == 0)
            WSACleanup();
    }

    WinsockStart(const WinsockStart&) = delete;
    WinsockStart& operator=(const WinsockStart&) = delete;

    int Error() const { return m_error; }

private:
    int m_error;
};
