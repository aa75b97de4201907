#pragma once

#include "log/DebugLogSettings.h"
#include "system/Library.h"

#include <cstdint>

namespace ZkCommon::Library {

// The binding of the suite's trace library, which writes the log files. Its status 0 is success.
class ZkDbg : public Wrapper {
public:
    using Handle = std::uint64_t;

    static constexpr char kFileName[] = "ZkDbg64.dll";

    std::int32_t (*ZkDbgInitialize)(Handle* handle, const DebugLogSettingsW* settings) = nullptr;
    void (*ZkDbgUninitialize)(Handle handle) = nullptr;
    std::int32_t (*ZkDbgTrace)(Handle handle, const SYSTEMTIME* localTime, const wchar_t* line) = nullptr;

protected:
    bool OnLoad(bool loaded, DWORD* error) override;
};

} // namespace ZkCommon::Library
