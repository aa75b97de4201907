#pragma once

#include <string_view>
#include <type_traits>

namespace ZkCommon {

// Copies the text and a terminating zero only when all of it fits; otherwise `out` stays as it was.
template <typename Char>
bool CopyWhole(Char* out, std::size_t size, std::type_identity_t<std::basic_string_view<Char>> text)
{
    if (!out || text.size() >= size)
        return false;
    out[text.copy(out, text.size())] = Char{};
    return true;
}

} // namespace ZkCommon
