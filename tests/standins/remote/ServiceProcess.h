#pragma once

#include "base/Owner.h"
#include "standins/remote/Script.h"
#include "support/FirewallKeyFixture.h"

namespace Remote {

// The RemoteService.exe beside this program, installed and running for the length of the scope. For
// MACHINE_STATE programs. Failures throw.
class ServiceProcess {
public:
    ServiceProcess();
    ~ServiceProcess();

    // Returns when the command has been carried out. One thread at a time.
    uint32_t Do(Command command);

private:
    FirewallKeyFixture m_key;
    ZkCommon::UniqueHandle m_commands;
    ZkCommon::UniqueHandle m_results;
    ZkCommon::UniqueHandle m_process;
};

} // namespace Remote
