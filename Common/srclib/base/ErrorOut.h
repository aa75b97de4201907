#pragma once

#include "base/Win32.h"

namespace ZkCommon {

// The convention of the functions that do not throw: a truth value, and the Win32 code in an optional
// out-parameter. True for ERROR_SUCCESS.
inline bool Report(DWORD* error, DWORD code)
{
    if (error)
        *error = code;
    return code == ERROR_SUCCESS;
}

// False, with the code that the failed system call left.
inline bool ReportLastError(DWORD* error)
{
    Report(error, GetLastError());
    return false;
}

} // namespace ZkCommon
