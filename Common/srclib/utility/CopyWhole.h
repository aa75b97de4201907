#pragma once

#include <string_view>

namespace ZkCommon {

// Copies the text and a terminating zero only when all of it fits; otherwise `out` stays as it was.
inline bool CopyWhole(char* out, std::size_t size, std::string_view text)
{
    if (!out || text.size() >= size)
        return false;
    out[text.copy(out, text.size())] = '\0';
    return true;
}

} // namespace ZkCommon
