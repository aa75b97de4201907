#include "utility/PathText.h"

namespace ZkCommon {

std::size_t FindBackslash(std::string_view path, std::size_t from)
{
    for (std::size_t at = from; at < path.size(); at += IsDBCSLeadByte(path[at]) ? 2 : 1) {
        if (path[at] == '\\')
            return at;
    }
    return path.npos;
}

std::string FolderOf(std::string_view path)
{
    std::size_t length = 0;
    for (std::size_t at = FindBackslash(path); at != path.npos; at = FindBackslash(path, length))
        length = at + 1;
    return std::string(path.substr(0, length));
}

std::wstring FolderOf(std::wstring_view path)
{
    const std::size_t last = path.rfind(L'\\');
    return std::wstring(path.substr(0, last == path.npos ? 0 : last + 1));
}

bool IsWholePath(DWORD length)
{
    if (length >= MAX_PATH)
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return length > 0 && length < MAX_PATH;
}

bool GetModulePath(HMODULE module, char (&path)[MAX_PATH])
{
    return IsWholePath(GetModuleFileNameA(module, path, MAX_PATH));
}

bool GetModulePath(HMODULE module, wchar_t (&path)[MAX_PATH])
{
    return IsWholePath(GetModuleFileNameW(module, path, MAX_PATH));
}

} // namespace ZkCommon
