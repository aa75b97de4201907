#include "system/RunProcess.h"

#include "base/ErrorOut.h"
#include "system/MessagePump.h"

namespace ZkCommon::System {

namespace {

struct Options {
    bool wait = false;
    bool pump = false;
    const bool* show = nullptr;
    const DWORD* timeoutMs = nullptr;
    DWORD* exitCode = nullptr;
    PROCESS_INFORMATION* information = nullptr;
};

bool Start(const ProcessAttributes& attributes, std::string commandLine, const bool* show,
           PROCESS_INFORMATION& started)
{
    STARTUPINFOA startup{};
    startup.cb = sizeof(startup);
    DWORD flags = CREATE_NEW_PROCESS_GROUP;
    if (show) {
        startup.dwFlags = STARTF_USESHOWWINDOW;
        startup.wShowWindow = *show ? SW_SHOWNORMAL : SW_HIDE;
        if (!*show)
            flags |= CREATE_NO_WINDOW;
    }
    return CreateProcessA(nullptr, commandLine.data(), attributes.Get(), nullptr, FALSE, flags, nullptr,
                          nullptr, &startup, &started);
}

DWORD AwaitEnd(HANDLE process, const Options& options)
{
    const DWORD timeoutMs = options.timeoutMs ? *options.timeoutMs : INFINITE;
    const DWORD result =
        options.pump ? WaitWithMessagePump(process, timeoutMs) : WaitForSingleObject(process, timeoutMs);
    if (result == WAIT_TIMEOUT)
        return WAIT_TIMEOUT;
    if (result != WAIT_OBJECT_0 || (options.exitCode && !GetExitCodeProcess(process, options.exitCode)))
        return GetLastError();
    return ERROR_SUCCESS;
}

bool Launch(const ProcessAttributes& attributes, CommandLine commandLine, const Options& options,
            DWORD* error)
{
    if (options.information)
        *options.information = {};
    if (!commandLine.text)
        return Report(error, ERROR_BAD_ARGUMENTS);

    PROCESS_INFORMATION started{};
    if (!Start(attributes, commandLine.text, options.show, started))
        return Report(error, GetLastError());
    if (options.information && !options.wait) {
        *options.information = started;
        return Report(error, ERROR_SUCCESS);
    }

    const UniqueHandle process(started.hProcess);
    const UniqueHandle thread(started.hThread);
    return Report(error, options.wait ? AwaitEnd(process.Get(), options) : ERROR_SUCCESS);
}

} // namespace

bool RunProcess(const ProcessAttributes& attributes, CommandLine commandLine, const bool& wait,
                const bool& pumpMessages, const bool* show, const DWORD* timeoutMs, DWORD* exitCode,
                PROCESS_INFORMATION* information, DWORD* error)
{
    return Launch(attributes, commandLine, {wait, pumpMessages, show, timeoutMs, exitCode, information},
                  error);
}

bool RunProcess(const ProcessAttributes& attributes, CommandLine commandLine, DWORD* error)
{
    return Launch(attributes, commandLine, {}, error);
}

bool RunProcess(const ProcessAttributes& attributes, CommandLine commandLine,
                PROCESS_INFORMATION* information, DWORD* error)
{
    return Launch(attributes, commandLine, {.information = information}, error);
}

bool RunProcess(const ProcessAttributes& attributes, CommandLine commandLine, bool show, DWORD* error)
{
    return Launch(attributes, commandLine, {.show = &show}, error);
}

bool RunProcess(const ProcessAttributes& attributes, CommandLine commandLine, bool show,
                PROCESS_INFORMATION* information, DWORD* error)
{
    return Launch(attributes, commandLine, {.show = &show, .information = information}, error);
}

bool RunProcessAndWait(const ProcessAttributes& attributes, CommandLine commandLine, DWORD* exitCode,
                       const DWORD* timeoutMs, DWORD* error)
{
    return RunProcessAndWait(attributes, commandLine, nullptr, exitCode, timeoutMs, error);
}

bool RunProcessAndWait(const ProcessAttributes& attributes, CommandLine commandLine, const bool* show,
                       DWORD* exitCode, const DWORD* timeoutMs, DWORD* error)
{
    return Launch(attributes, commandLine,
                  {.wait = true, .show = show, .timeoutMs = timeoutMs, .exitCode = exitCode}, error);
}

bool RunProcessAndWaitPumping(const ProcessAttributes& attributes, CommandLine commandLine, DWORD* exitCode,
                              const DWORD* timeoutMs, DWORD* error)
{
    return Launch(attributes, commandLine,
                  {.wait = true, .pump = true, .timeoutMs = timeoutMs, .exitCode = exitCode}, error);
}

} // namespace ZkCommon::System
