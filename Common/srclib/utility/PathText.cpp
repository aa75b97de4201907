#include "utility/PathText.h"

#include "text/Backslash.h"

namespace ZkCommon {

std::string FolderOf(std::string_view path)
{
    return std::string(path.substr(0, FolderLength(path)));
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
