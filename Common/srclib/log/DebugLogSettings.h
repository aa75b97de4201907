#pragma once

#include "base/Win32.h"

#include <cstddef>
#include <cstdint>

namespace ZkCommon {

// The settings that the log reads only to hand them to the trace library. All texts are terminated.
template <typename Char>
struct BasicDebugLogSettings {
    std::uint8_t serviceSession;
    std::uint8_t robust;
    std::uint8_t debugger;
    std::uint8_t reserved;
    SYSTEMTIME readAt;
    std::uint32_t logProcess;
    std::uint32_t logUnitType;
    Char moduleName[32];
    Char logFolder[MAX_PATH];
    Char logPrefix[256];
    Char logFile[256];
    Char logExtension[256];
};

using DebugLogSettings = BasicDebugLogSettings<char>;
using DebugLogSettingsW = BasicDebugLogSettings<wchar_t>;

static_assert(sizeof(DebugLogSettingsW) == 2148);
static_assert(offsetof(DebugLogSettingsW, readAt) == 4);
static_assert(offsetof(DebugLogSettingsW, logProcess) == 20);
static_assert(offsetof(DebugLogSettingsW, moduleName) == 28);
static_assert(offsetof(DebugLogSettingsW, logFolder) == 92);
static_assert(offsetof(DebugLogSettingsW, logPrefix) == 612);
static_assert(offsetof(DebugLogSettingsW, logFile) == 1124);
static_assert(offsetof(DebugLogSettingsW, logExtension) == 1636);

} // namespace ZkCommon
