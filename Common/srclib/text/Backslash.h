// The backslashes of a path in the ANSI code page. The second byte of a double-byte character may have a
// backslash's value; that is passed over.
#pragma once

#include <cstddef>
#include <string_view>

namespace ZkCommon {

// The next one at or after `from`, or npos.
std::size_t FindBackslash(std::string_view path, std::size_t from = 0);

// The length up to and including the last one; 0 when there is none.
std::size_t FolderLength(std::string_view path);

} // namespace ZkCommon
