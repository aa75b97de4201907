#pragma once

#include <cstdarg>
#include <cstddef>
#include <string>

namespace ZkCommon {

enum class FormatResult { Done, BufferTooSmall, Failed };

// One attempt to format, by Microsoft's rules, in `size` characters with the terminator. `out` is empty
// unless the result is Done. `arguments` is not used up, so that it can serve the next attempt.
template <typename Char>
FormatResult BoundedFormat(std::basic_string<Char>& out, std::size_t size, const Char* format,
                           va_list arguments);

} // namespace ZkCommon
