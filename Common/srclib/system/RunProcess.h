// Starts a program in a process group of its own, without inherited handles. `error` may be null.
#pragma once

#include "security/ZkComn_SecurityAttributes.h"

#include <string>

namespace ZkCommon::System {

// Lets every form take a text or a C string. A null one is refused with ERROR_BAD_ARGUMENTS.
struct CommandLine {
    CommandLine(const char* line) : text(line) {}
    CommandLine(const std::string& line) : text(line.c_str()) {}

    const char* text;
};

using ProcessAttributes = AccessControl::SecurityAttributes;

// A null `show` leaves the window to the program, and a null time-out waits without limit. When the time is
// up the error is WAIT_TIMEOUT and the program runs on. `information` receives handles, which the caller
// closes, only from a successful call that does not wait; otherwise it is cleared.
bool RunProcess(const ProcessAttributes& attributes, CommandLine commandLine, const bool& wait,
                const bool& pumpMessages, const bool* show, const DWORD* timeoutMs, DWORD* exitCode,
                PROCESS_INFORMATION* information, DWORD* error);

bool RunProcess(const ProcessAttributes& attributes, CommandLine commandLine, DWORD* error);
bool RunProcess(const ProcessAttributes& attributes, CommandLine commandLine,
                PROCESS_INFORMATION* information, DWORD* error);
bool RunProcess(const ProcessAttributes& attributes, CommandLine commandLine, bool show, DWORD* error);
bool RunProcess(const ProcessAttributes& attributes, CommandLine commandLine, bool show,
                PROCESS_INFORMATION* information, DWORD* error);

bool RunProcessAndWait(const ProcessAttributes& attributes, CommandLine commandLine, DWORD* exitCode,
                       const DWORD* timeoutMs, DWORD* error);
bool RunProcessAndWait(const ProcessAttributes& attributes, CommandLine commandLine, const bool* show,
                       DWORD* exitCode, const DWORD* timeoutMs, DWORD* error);

// Window procedures of the calling thread run inside this call.
bool RunProcessAndWaitPumping(const ProcessAttributes& attributes, CommandLine commandLine, DWORD* exitCode,
                              const DWORD* timeoutMs, DWORD* error);

} // namespace ZkCommon::System
