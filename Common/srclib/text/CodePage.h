// Conversion between narrow text and UTF-16. A character without a mapping becomes the code page's
// default character.
#pragma once

#include "base/Win32.h"

#include <optional>
#include <string>
#include <string_view>

namespace ZkCommon {

// No value when the system refuses the conversion.
std::optional<std::wstring> Decode(UINT codePage, std::string_view text);
std::optional<std::string> Encode(UINT codePage, std::wstring_view text);

// From and to the ANSI code page. Empty when the system refuses the conversion.
std::wstring ToWide(std::string_view text);
std::string ToAnsi(std::wstring_view text);

} // namespace ZkCommon
