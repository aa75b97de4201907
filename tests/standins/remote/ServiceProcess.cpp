#include "standins/remote/ServiceProcess.h"

#include "standins/service/Platform.h"
#include "support/Eventually.h"
#include "support/TempFolder.h"

using StandIn::Require;
using ZkCommon::UniqueHandle;

namespace Remote {
namespace {

HANDLE Inheritable(const UniqueHandle& handle)
{
    Require(SetHandleInformation(handle.Get(), HANDLE_FLAG_INHERIT, HANDLE_FLAG_INHERIT), "sharing a pipe");
    return handle.Get();
}

} // namespace

ServiceProcess::ServiceProcess()
{
    const std::filesystem::path program = BesideHost(L"RemoteService.exe");
    m_key.SetString(L"InstallPath", program.parent_path());

    UniqueHandle input, output;
    Require(CreatePipe(input.Put(), m_commands.Put(), nullptr, 0) &&
                CreatePipe(m_results.Put(), output.Put(), nullptr, 0),
            "creating the pipes");
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = Inheritable(input);
    startup.hStdOutput = Inheritable(output);
    startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    PROCESS_INFORMATION started{};
    Require(CreateProcessW(program.c_str(), nullptr, nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup,
                           &started),
            "starting RemoteService.exe");
    const UniqueHandle thread(started.hThread);
    m_process.Reset(started.hProcess);

    // While this process holds the writing end too, the program's death would not end a read.
    output.Reset();
    Do(Command::Start);
}

ServiceProcess::~ServiceProcess()
{
    m_commands.Reset();
    if (WaitForSingleObject(m_process.Get(), std::chrono::milliseconds(kPatience).count()) != WAIT_OBJECT_0)
        TerminateProcess(m_process.Get(), EXIT_FAILURE);
}

uint32_t ServiceProcess::Do(Command command)
{
    uint32_t result = 0;
    DWORD count = 0;
    Require(WriteFile(m_commands.Get(), &command, sizeof command, &count, nullptr) &&
                ReadFile(m_results.Get(), &result, sizeof result, &count, nullptr) && count == sizeof result,
            "commanding RemoteService.exe");
    return result;
}

} // namespace Remote
