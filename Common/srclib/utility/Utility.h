#pragma once

#include "base/Win32.h"
#include "log/Log.h"

#include <string>

// The folder of a module (null: the host executable) with its trailing backslash. A failure, such as a file
// name longer than MAX_PATH allows, is logged and gives the empty text.
std::string GetApplicationPath(HMODULE module);
std::wstring GetApplicationPathW(HMODULE module);

namespace ZkCommon {

// The log shows the failures of all utility functions under this file's name, wherever they are defined.
LogSite UtilityLogSite();

} // namespace ZkCommon
