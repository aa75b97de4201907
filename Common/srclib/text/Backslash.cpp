#include "text/Backslash.h"

#include "base/Win32.h"

namespace ZkCommon {

std::size_t FindBackslash(std::string_view path, std::size_t from)
{
    for (std::size_t at = from; at < path.size(); at += IsDBCSLeadByte(path[at]) ? 2 : 1) {
        if (path[at] == '\\')
            return at;
    }
    return path.npos;
}

std::size_t FolderLength(std::string_view path)
{
    std::size_t length = 0;
    for (std::size_t at = FindBackslash(path); at != path.npos; at = FindBackslash(path, length))
        length = at + 1;
    return length;
}

} // namespace ZkCommon
