// The text of the debug log's lines.
#pragma once

#include "base/Win32.h"
#include "log/Log.h"

#include <cstdarg>
#include <cstdint>
#include <string>
#include <string_view>

namespace ZkCommon::LogLine {

// What stands in place of a message whose format the runtime refuses.
inline constexpr std::string_view kFormatError = "(debug log error)";

const char* GetLevelTag(DebugLogLevel level);

// A message of more than 4095 characters comes out empty.
template <typename Char>
std::basic_string<Char> FormatText(const Char* format, va_list arguments);

// A whole line of the calling thread, with its line end. Only the last part of `sourcePath` is shown.
std::wstring BuildLine(const SYSTEMTIME& localTime, const std::string& moduleName, const wchar_t* sourcePath,
                       std::uint32_t sourceLine, DebugLogLevel level, std::wstring_view message);

} // namespace ZkCommon::LogLine
