#include "connection/PfwIpc.h"

#include "log/Log.h"
#include "security/DefSecAttr.h"
#include "system/StartThread.h"

PfwStatus CPfwIpc::Initialize(const PfwIpcTiming& timing)
{
    Finalize();
    if (!WaitForServiceReady(timing))
        return PFW_ERR_NOT_RUNNING;

    DefSecAttr attributes;
    m_quitEvent.Reset(CreateEventW(attributes.Get(), TRUE, FALSE, nullptr));
    if (!m_quitEvent) {
        LogError("Can't create event - Quit event");
        return PFW_ERR_CREATE_FAILED;
    }
    m_thread = ZkCommon::StartThread(QuitWaitThread, this);
    if (!m_thread) {
        LogError("Can't create thread");
        Finalize();
        return PFW_ERR_CREATE_FAILED;
    }
    return PFW_OK;
}

void CPfwIpc::Finalize()
{
    if (m_thread) {
        SetEvent(m_quitEvent.Get());
        WaitForSingleObject(m_thread.Get(), INFINITE);
    }
    m_thread.Reset();
    m_quitEvent.Reset();
}

unsigned __stdcall CPfwIpc::QuitWaitThread(void* ipc)
{
    WaitForSingleObject(static_cast<CPfwIpc*>(ipc)->m_quitEvent.Get(), INFINITE);
    return 0;
}
