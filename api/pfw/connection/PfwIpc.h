#pragma once

#include "ZkPfwTypes.h"
#include "base/Owner.h"
#include "connection/ServiceSettings.h"

// A base for connections: waits for the service to be ready, then keeps one thread until it is told to quit.
class CPfwIpc {
public:
    virtual ~CPfwIpc() { Finalize(); }

    PfwStatus Initialize(const PfwIpcTiming& timing = {});

    // Ends the thread. Safe to call at any time, and again.
    void Finalize();

private:
    static unsigned __stdcall QuitWaitThread(void* ipc);

    ZkCommon::UniqueHandle m_quitEvent;
    ZkCommon::UniqueHandle m_thread;
};
